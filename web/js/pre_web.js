// The page side of the game's storage. The data folder (the store and the
// log) lives in IndexedDB: it is read before main() runs and copied back
// after every committed store write, when the tab is hidden and when the
// page goes away. That copy finishes a little later than the write, so each
// committed change is first written to localStorage, which is synchronous:
// when the game's write returns, the change survives a reload or a closed
// tab. A change leaves that journal once a copy that contains it has landed;
// whatever is still in it at the next start is replayed into the store.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var root = '/persist';
  FS.mkdirTree(root);
  FS.mount(IDBFS, {}, root);
  ENV['XDG_DATA_HOME'] = root;
  addRunDependency('ls-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('storage: cannot read the saved data from IndexedDB: ' + err);
    Module['lsStorage'].loaded = !err;
    removeRunDependency('ls-storage');
  });
});

Module['lsStorage'] = (function () {
  var KEY = 'laststreet.journal';
  function load() {
    var text = null;
    try {
      text = localStorage.getItem(KEY);
      if (!text) return { seq: 0, entries: [] };
      var j = JSON.parse(text);
      if (j && typeof j.seq === 'number' && Array.isArray(j.entries)) return j;
      throw new Error('not a journal');
    } catch (e) {
      // Kept aside, never dropped: it may hold the player's last changes.
      if (text) {
        try { localStorage.setItem(KEY + '.unreadable-' + Date.now(), text); localStorage.removeItem(KEY); } catch (e2) {}
        console.error('storage: the unsaved-changes journal is unreadable; kept aside');
      }
      return { seq: 0, entries: [] };
    }
  }
  function save() {
    try { localStorage.setItem(KEY, JSON.stringify(journal)); return true; }
    catch (e) { console.error('storage: cannot write the unsaved-changes journal: ' + e); return false; }
  }
  var journal = load();
  var running = false, again = false, waiters = [];
  var s = {
    loaded: false,
    writes: 0,     // copies to IndexedDB that landed
    failures: 0,
    // Copies the data folder to IndexedDB; calls coalesce while one runs.
    // `done(err)` is called once a copy that started after this call lands.
    flush: function (done) {
      if (done) waiters.push(done);
      // Tests hold the copy back to play a page closed before it landed.
      if (Module['lsTestHoldCopy']) return;
      if (running) { again = true; return; }
      running = true;
      var mine = waiters; waiters = [];
      var upTo = journal.seq;
      FS.syncfs(false, function (err) {
        running = false;
        if (err) {
          s.failures++;
          console.error('storage: cannot write to IndexedDB: ' + err);
        } else {
          s.writes++;
          journal.entries = journal.entries.filter(function (e) { return e.seq > upTo; });
          save();
        }
        mine.forEach(function (f) { f(err || null); });
        if (again || waiters.length) { again = false; s.flush(); }
      });
    },
    // A store write committed (changes: JSON text of the C++ change list).
    journal: function (path, changes) {
      journal.seq++;
      journal.entries.push({ seq: journal.seq, path: path, changes: JSON.parse(changes) });
      var ok = save();
      s.flush();
      return ok ? 1 : 0;
    },
    // Changes for `path` not known to have landed, oldest first.
    pending: function (path) {
      return JSON.stringify(journal.entries.filter(function (e) { return e.path === path; })
                                          .map(function (e) { return e.changes; }));
    },
    // True when every committed change has landed in IndexedDB.
    idle: function () { return !running && !again && journal.entries.length === 0; },
  };
  return s;
})();

if (typeof document !== 'undefined') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['lsStorage'].flush();
  });
  window.addEventListener('pagehide', function () { Module['lsStorage'].flush(); });
}
