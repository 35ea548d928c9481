// Under node the game reads the real environment, as the desktop game does
// (data folder, SDL drivers, LS_* overrides), and the real file system.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var k in process.env) ENV[k] = process.env[k];
});
// Node's own fetch() takes no file paths: hand the module over directly.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'laststreet.wasm'));
