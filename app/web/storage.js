// The game's writable folder (/data) in IndexedDB. Before the program
// starts, the folder is mounted and loaded, so the store opens the file of
// the last visit. A write-out (FS.syncfs) is one IndexedDB transaction over
// every changed file: a browser killed meanwhile keeps the old state or the
// new one. One write-out runs at a time; a request meanwhile waits for it
// and starts the next, which then covers everything written before it.
// Besides the store's flushes, a write-out runs once a second (the photos).
//
// Module.gemStorage.stats, for the page's tests: how many flushes were
// asked for and how many of them a finished write-out covers, and each
// flush's time from the request to the end of the write-out that covered it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gem-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('storage: cannot load the saved progress (' + error + '); starting afresh');
    removeRunDependency('gem-storage');
    setInterval(function () { Module.gemStorage.writeOut(false); }, 1000);
  });
});

Module.gemStorage = (function () {
  var stats = { flushesAsked: 0, flushesSaved: 0, writeOuts: 0, failures: 0, flushMs: [] };
  var askedAt = [];  // request times of the flushes no write-out covers yet
  var running = false;
  var waiting = false;

  function start() {
    running = true;
    waiting = false;
    var covered = askedAt.splice(0);
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        stats.failures++;
        console.warn('storage: cannot save the progress (' + error + '); trying again within a second');
        askedAt = covered.concat(askedAt);
      } else {
        var now = performance.now();
        stats.writeOuts++;
        stats.flushesSaved += covered.length;
        covered.forEach(function (at) { stats.flushMs.push(now - at); });
      }
      if (waiting) start();
    });
  }

  return {
    stats: stats,
    // isFlush: a store flush asked for it (counted and timed).
    writeOut: function (isFlush) {
      if (isFlush) {
        stats.flushesAsked++;
        askedAt.push(performance.now());
      }
      if (running) waiting = true;
      else start();
    },
  };
})();
