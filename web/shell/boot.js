// The page around the game: loading bar, landscape prompt, frame size,
// audio unlock, pause when hidden, and the URL parameters that become the
// game's command line. docs/web.md lists the parameters and the globals.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var pageLang = params.get('lang') || ((navigator.language || '').toLowerCase().indexOf('zh') === 0 ? 'zh' : 'en');
  var T = {
    zh: { title: '末日街区', loading: '加载中…', rotate: '请将手机横过来游玩', failed: '游戏无法启动：', webgl: '此浏览器不支持 WebGL 2。' },
    en: { title: 'LAST STREET', loading: 'Loading…', rotate: 'Turn your phone sideways to play', failed: 'The game could not start: ', webgl: 'This browser has no WebGL 2.' },
  }[pageLang === 'zh' ? 'zh' : 'en'];
  var $ = function (id) { return document.getElementById(id); };
  $('loading-text').textContent = T.loading;
  document.querySelector('#loading .title').textContent = T.title;
  $('rotate-text').textContent = T.rotate;
  document.documentElement.lang = pageLang;

  function fail(text) {
    var f = $('failed');
    f.textContent = T.failed + text;
    f.hidden = false;
    if (window.lastStreet) window.lastStreet.failed = String(text);
    window.lsFailed = String(text);
  }
  function progress(fraction) {
    $('loading-fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }

  // --- command line from the URL -------------------------------------------
  // Flags take no value (?autoplay or ?autoplay=1); the page decides the
  // window, the data folder and the content, so those are not passed on.
  var FLAGS = ['autoplay', 'autoplay-videos', 'autoplay-no-shop', 'gm-panel'];
  var PAGE_ONLY = ['cap', 'nosw', 'script', 'script-text', 'dump', 'screenshot',
                   'test-hold-store-copy', 'test-remote-settings',
                   'headless', 'offscreen', 'windowed', 'fullscreen', 'data-dir', 'content', 'width', 'height'];
  var SCRIPT_PATH = '/tmp/page-script.txt', DUMP_PATH = '/tmp/snapshot.json';
  var args = [];
  params.forEach(function (value, key) {
    if (PAGE_ONLY.indexOf(key) >= 0) return;
    if (FLAGS.indexOf(key) >= 0) {
      if (value !== '0' && value !== 'false') args.push('--' + key);
      return;
    }
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  // Tests: the remote settings document's address goes into the content's
  // settings file, as a desktop test points --content at its own.
  var remoteSettings = params.get('test-remote-settings');
  if (remoteSettings !== null) args.push('--test-remote-settings');
  var dump = params.has('dump');
  if (dump) args.push('--dump', DUMP_PATH);
  var scriptText = null;
  var scriptReady = Promise.resolve();
  if (params.has('script-text')) {
    scriptText = params.get('script-text');
  } else if (params.has('script')) {
    scriptReady = fetch(params.get('script'), { cache: 'no-store' }).then(function (r) {
      if (!r.ok) throw new Error('script ' + params.get('script') + ': HTTP ' + r.status);
      return r.text();
    }).then(function (text) { scriptText = text; });
  }

  // --- frame size -----------------------------------------------------------
  // Pixels per CSS pixel: the device's ratio, capped so the frame stays
  // within `cap` pixels (default 1920x1080 worth), times the render level.
  var capPixels = Number(params.get('cap')) > 0 ? Number(params.get('cap')) : 1920 * 1080;
  var frameScale = 1;
  function pixelRatio() {
    var dpr = window.devicePixelRatio || 1;
    var area = Math.max(1, window.innerWidth * window.innerHeight);
    var r = Math.min(dpr, Math.sqrt(capPixels / area)) * frameScale;
    return Math.max(0.25, r);
  }
  function relayout() {
    // The game's window follows the canvas's CSS size; a resize event makes
    // it read the size and the ratio again.
    window.dispatchEvent(new Event('resize'));
  }

  // --- audio ----------------------------------------------------------------
  // Browsers start audio suspended until a gesture; the first tap, click or
  // key resumes it. A hidden tab is muted and comes back with its sound.
  var audioUnlocked = false;
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function unlockAudio() {
    var a = audioContext();
    if (!a) return;
    if (a.state === 'suspended' && document.visibilityState === 'visible') a.resume();
    audioUnlocked = true;
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlockAudio, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    var a = audioContext();
    if (!a) return;
    if (document.visibilityState === 'hidden') a.suspend();
    else if (audioUnlocked) a.resume();
  });

  // --- no browser gestures on the game --------------------------------------
  var canvas = $('canvas');
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });
  window.addEventListener('orientationchange', function () { setTimeout(relayout, 50); });
  // Held in portrait the game is covered by the "turn your phone" screen
  // and pauses, as when the tab is hidden.
  var portrait = window.matchMedia('(orientation: portrait)');
  function coverChanged() {
    if (window.lastStreet && Module._ls_page_covered) Module._ls_page_covered(portrait.matches ? 1 : 0);
  }
  if (portrait.addEventListener) portrait.addEventListener('change', coverChanged);
  if (window.screen && screen.orientation && screen.orientation.lock) {
    // Installed (full-screen) apps may lock; a normal tab refuses quietly.
    screen.orientation.lock('landscape').catch(function () {});
  }

  // --- the module -----------------------------------------------------------
  // window.lastStreet is what tests (and a curious player) may read; it
  // appears once the game's main() has run.
  var api = {
    exitCode: null,    // the game's exit code once it ended
    dumped: null,      // with ?dump: the snapshot written when it ended
    failed: null,      // the message shown when the game could not start
    // The live state snapshot (the README's snapshot), as an object.
    // After the game ended: the dumped one (with ?dump), else null.
    snapshot: function () {
      if (api.exitCode !== null) return api.dumped;
      return JSON.parse(Module.UTF8ToString(Module._ls_snapshot_json()));
    },
    // A shown element's centre in screen fractions from the top left
    // ({x, y}), or null when it is not shown.
    findElement: function (path) {
      if (api.exitCode !== null) return null;
      var p = Module.allocateUTF8(String(path));
      var r = JSON.parse(Module.UTF8ToString(Module._ls_find_element_json(p)));
      Module._free(p);
      return 'x' in r ? r : null;
    },
    // The data folder's copy to IndexedDB: idle() is true when every
    // committed write has landed; flush(cb) copies it now.
    storage: null,
  };
  window.Module = {
    canvas: canvas,
    // Tests: store writes stay in the journal and never reach IndexedDB.
    lsTestHoldCopy: params.has('test-hold-store-copy'),
    arguments: args,
    lsPixelRatio: pixelRatio,
    lsSetFrameScale: function (s) { frameScale = s > 0 ? s : 1; relayout(); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) progress(Number(m[1]) / Number(m[2]));
    },
    onRuntimeInitialized: function () {
      progress(1);
      scriptReady.then(function () {
        var a = args.slice();
        if (remoteSettings !== null) {
          Module.FS.writeFile('/content/settings/remote.json', JSON.stringify({ url: new URL(remoteSettings, location.href).href }));
        }
        if (scriptText !== null) {
          Module.FS.writeFile(SCRIPT_PATH, scriptText);
          a.push('--script', SCRIPT_PATH);
        }
        $('loading').style.display = 'none';
        var s = Module.lsStorage;
        api.storage = { idle: s.idle, flush: s.flush };
        Module.callMain(a);
        window.lastStreet = api;
        if (portrait.matches) coverChanged();
      }).catch(function (e) { fail(e.message || e); });
    },
    onGameExit: function (code) {
      api.exitCode = code;
      if (dump) {
        try {
          var text = Module.FS.readFile(DUMP_PATH, { encoding: 'utf8' });
          console.log('LS_SNAPSHOT ' + text.replace(/\n\s*/g, ''));
          api.dumped = JSON.parse(text);
        } catch (e) { console.error('snapshot: ' + e); }
      }
      console.log('LS_EXIT ' + code);
    },
    onAbort: function (what) { fail(what); },
  };
  window.addEventListener('error', function (e) { if (!window.lastStreet) fail(e.message); });
  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) fail(T.webgl);

  if ('serviceWorker' in navigator && !params.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('service worker: ' + e); });
  }
})();
