// Under node the game reads the real environment, as the desktop game does
// (data folder, SDL drivers, LS_* overrides), and the real file system.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var k in process.env) ENV[k] = process.env[k];
});
// V8 compiles each wasm function the first time it is called, on the main
// thread; a headless run calls thousands of functions once (tables, store,
// templates), so compiling the whole module up front on the background
// threads while it is instantiated is about a tenth faster overall.
require('v8').setFlagsFromString('--no-wasm-lazy-compilation');
// Node's own fetch() takes no file paths: hand the module over directly.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'laststreet.wasm'));
// Node's global `crypto` loads its module when first touched (several ms of
// every start, where the file layer only asks whether it is there to make
// /dev/random): it is loaded when random bytes are first wanted instead.
var crypto = {
  getRandomValues: function (bytes) { return require('crypto').webcrypto.getRandomValues(bytes); },
};
