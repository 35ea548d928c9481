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
// Random bytes for the file layer's /dev/random (the login's fresh ids):
// node's own crypto costs tens of ms to load, at start-up or at the first
// login; the system's random device is read directly where there is one.
var crypto = {
  getRandomValues: function (bytes) {
    var fs = require('fs');
    try {
      if (crypto.fd === undefined) crypto.fd = fs.openSync('/dev/urandom', 'r');
      for (var done = 0; done < bytes.length;) {
        var got = fs.readSync(crypto.fd, bytes, done, bytes.length - done, null);
        if (!(got > 0)) throw new Error('no random bytes');
        done += got;
      }
      return bytes;
    } catch (e) {
      return globalThis.crypto.getRandomValues(bytes);
    }
  },
};
