// The resource files the page's first package leaves out (what the level
// screen and the decoration show, and every design's own pictures),
// fetched from res/ when the game asks for them (web_platform.cpp) and
// written into the program's files under /res, where the game reads them.
// A file is fetched once a visit, under its version (the page's
// gemResourceAddress); the server lets the browser keep it (Cache-Control),
// so after a reload a design comes from the browser's cache. The pictures of the page's own loading screen (page.js) are
// written there before the program starts, so they are fetched only once.
// The game may start fetching a screen's files early (prefetch: a design as
// soon as its box is chosen, while the box plays its press); the ask that
// opens the screen then waits for those same downloads.
//
// Module.gemResources.stats, for the page's tests: every fetch the game
// asked for (how many files it lacked, counting those an early start had
// already brought, when it was asked for and its time to the answer in ms,
// whether every file came), every early start (when, and how many files it
// started) and how many files came.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var early = Module.gemEarlyFiles || {};
  Object.keys(early).forEach(function (name) { Module.gemResources.store(name, early[name]); });
});

Module.gemResources = (function () {
  var folder = '/res/';
  var fetching = {};  // name -> the promise of its file in the program's files
  var fetchedEarly = {};  // name -> true: brought by a prefetch, not yet asked for
  var stats = { fetches: [], prefetches: [], files: 0 };

  function present(name) { return FS.analyzePath(folder + name).exists; }

  function store(name, bytes) {
    var slash = name.lastIndexOf('/');
    FS.mkdirTree(folder + name.slice(0, Math.max(slash, 0)));
    FS.writeFile(folder + name, new Uint8Array(bytes));
    stats.files++;
  }

  // A file that fails is forgotten, so the next request tries again.
  function fetchFile(name) {
    if (!fetching[name]) {
      fetching[name] = fetch(Module.gemResourceAddress(name)).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) { store(name, bytes); }).catch(function (error) {
        delete fetching[name];
        throw new Error(name + ': ' + error.message);
      });
    }
    return fetching[name];
  }

  function names(lines) { return lines.split('\n').filter(function (name) { return name !== ''; }); }

  // The failures are left to the ask that opens the screen, which tries again.
  function prefetch(lines) {
    var missing = names(lines).filter(function (name) { return !present(name); });
    stats.prefetches.push({ files: missing.length, startedAt: performance.now() });
    missing.forEach(function (name) {
      fetchedEarly[name] = true;
      fetchFile(name).catch(function () { delete fetchedEarly[name]; });
    });
  }

  function fetchAll(id, lines) {
    var started = performance.now();
    var wanted = names(lines);
    var missing = wanted.filter(function (name) { return !present(name); });
    var lacked = wanted.filter(function (name) { return fetchedEarly[name] || !present(name); });
    lacked.forEach(function (name) { delete fetchedEarly[name]; });
    Promise.all(missing.map(fetchFile)).then(function () { return 1; }, function (error) {
      console.warn('resources: cannot fetch ' + error.message);
      return 0;
    }).then(function (available) {
      stats.fetches.push({ files: lacked.length, startedAt: started, ms: performance.now() - started,
                           available: available === 1 });
      Module._gem_web_resources_fetched(id, available);
    });
  }

  return { stats: stats, store: store, fetch: fetchAll, prefetch: prefetch };
})();
