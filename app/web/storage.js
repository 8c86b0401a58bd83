// The game's writable folder (/data) kept in IndexedDB. Before the program
// starts, the folder is filled from the database, so the store opens the
// file of the last visit. After each store flush the page writes the folder
// back out: only what changed since the database last took it, in pieces
// of 32 KiB (a file is a record of its size and mode, and one record per
// piece), so a placement puts the few pieces its commit touched, not the
// whole log file; larger records would each go to a file of their own in
// the browser's database, which costs far more. SQLite's shared-memory
// index (-shm) is never kept: the next start rebuilds it from the log.
//
// A write-out copies every changed file at once, between two of the
// program's frames (so never inside a store commit), and puts its pieces in
// one IndexedDB transaction: a browser killed meanwhile keeps the old state
// or the new one. The flushes of one frame share a write-out (it starts
// once the frame is over); one write-out runs at a time, and a request
// meanwhile waits for it and starts the next. A flush counts as saved only
// once the transaction covering it has completed. The transaction's
// durability is relaxed: the data is in the system's hands when it
// completes, which a killed browser keeps (as the native store's commits
// survive a killed process). Besides the store's flushes, a write-out runs
// once a second (the photos); it costs nothing when no file changed.
//
// The database of earlier builds ("/data", below) is deleted once this one
// holds what was carried over from it: after the first write-out that
// completes, or at a start that finds this database filled.
//
// Module.gemStorage.stats, for the page's tests: flushes asked for and
// saved, write-outs and failures, each flush's time from its frame's first
// flush to the end of the write-out that covered it (flushMs), and for each
// frame's request that time and the store writes it carried (saved). With
// window.gemStorageLog set before the page loads, the page logs each
// request as its write-out completes ("gem-storage saved <writes>").
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(MEMFS, {}, '/data');
  addRunDependency('gem-storage');
  Module.gemStorage.load(function () {
    removeRunDependency('gem-storage');
    setInterval(function () { Module.gemStorage.writeOut(null); }, 1000);
  });
});

Module.gemStorage = (function () {
  var FOLDER = '/data';
  var EARLIER = '/data';  // the earlier builds' database, named after the folder
  var PIECE = 32768;
  var stats = { flushesAsked: 0, flushesSaved: 0, writeOuts: 0, failures: 0, flushMs: [], saved: [] };
  var writer = null;  // the worker that puts write-outs in the database
  var answers = {};   // write-out id -> its done()
  var lastWriteOut = 0;
  // path -> { time, mode, bytes } of the copy the database holds.
  var held = {};
  var recheck = {};   // paths copied in the millisecond of their last change
  var requests = [];  // { askedAt, flushes, writes } not yet covered by a write-out
  var frameRequest = null;  // the one the flushes of the current frame join
  var running = false;
  var waiting = false;
  var startPlanned = false;
  // Paths carried over from the earlier layout, until a write-out holds them.
  var carried = null;

  // Keys: [path] for a file's record, [path, n] for its pieces.
  function openDatabase(done) {
    var request = indexedDB.open('gem-atelier-data', 1);
    request.onupgradeneeded = function () { request.result.createObjectStore('pieces'); };
    request.onsuccess = function () { done(null, request.result); };
    request.onerror = function () { done(request.error); };
  }

  function isKept(path) { return !/-shm$/.test(path); }

  // Every file and folder under the folder: path -> stat.
  function localFiles() {
    var found = {};
    var visit = function (folder) {
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) visit(path);
        if (isKept(path)) found[path] = stat;
      });
    };
    visit(FOLDER);
    return found;
  }

  function bytesOf(path) {
    var node = FS.lookupPath(path).node;
    return node.contents ? new Uint8Array(node.contents.subarray(0, node.usedBytes)) : new Uint8Array(0);
  }

  function samePiece(a, b, start) {
    if (!a || Math.min(a.length, start + PIECE) !== Math.min(b.length, start + PIECE)) return false;
    for (var at = start; at < Math.min(b.length, start + PIECE); ++at) if (a[at] !== b[at]) return false;
    return true;
  }

  // ---- Loading --------------------------------------------------------------------

  function rebuild(records) {
    var files = records.filter(function (record) { return record.key.length === 1; });
    files.sort(function (a, b) { return a.key[0] < b.key[0] ? -1 : 1; });
    var pieces = {};
    records.forEach(function (record) { if (record.key.length === 2) pieces[record.key[0] + '\n' + record.key[1]] = record.value; });
    files.forEach(function (record) {
      var path = record.key[0];
      var file = record.value;
      if (FS.isDir(file.mode)) {
        FS.mkdirTree(path);
        held[path] = { time: file.time, mode: file.mode, bytes: null };
        return;
      }
      var bytes = new Uint8Array(file.size);
      for (var start = 0, n = 0; start < file.size; start += PIECE, ++n) bytes.set(pieces[path + '\n' + n], start);
      FS.writeFile(path, bytes);
      FS.utime(path, file.time, file.time);
      held[path] = { time: file.time, mode: file.mode, bytes: bytes };
    });
  }

  // Earlier builds kept the folder as one record a file, {timestamp, mode,
  // contents} under its path, in the database "/data" (store FILE_DATA).
  // A page that finds nothing of its own takes that, so a player's
  // progress carries over; the first write-out then keeps it in pieces.
  // Opening "/data" makes it when there was none: that empty one goes at
  // once.
  function loadEarlierLayout(give) {
    var request = indexedDB.open(EARLIER);
    request.onerror = function () { give(null); };
    request.onsuccess = function () {
      var earlier = request.result;
      if (!earlier.objectStoreNames.contains('FILE_DATA')) {
        earlier.close();
        deleteEarlierLayout();
        return give(null);
      }
      var files = earlier.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
      var paths = files.getAllKeys();
      var entries = files.getAll();
      entries.onsuccess = function () {
        earlier.close();
        try {
          paths.result.map(function (path, at) { return { path: path, entry: entries.result[at] }; })
            .sort(function (a, b) { return a.path < b.path ? -1 : 1; })
            .forEach(function (file) {
              if (FS.isDir(file.entry.mode)) return FS.mkdirTree(file.path);
              FS.writeFile(file.path, file.entry.contents);
            });
          carried = paths.result.slice();
          give(null);
        } catch (thrown) {
          give(thrown);
        }
      };
      entries.onerror = function () { earlier.close(); give(entries.error); };
    };
  }

  function deleteEarlierLayout() {
    var deleting = indexedDB.deleteDatabase(EARLIER);
    deleting.onerror = function () { console.warn('storage: cannot delete the earlier database (' + deleting.error + ')'); };
  }

  // After a write-out completed: once every carried file is held (or is no
  // longer in the folder, or is one never kept), the earlier database has
  // nothing this one lacks.
  function deleteEarlierOnceHeld() {
    if (carried === null) return;
    var allHeld = carried.every(function (path) { return !isKept(path) || path in held || !FS.analyzePath(path).exists; });
    if (!allHeld) return;
    carried = null;
    deleteEarlierLayout();
  }

  function load(done) {
    var give = function (error) {
      if (error) console.warn('storage: cannot load the saved progress (' + error + '); starting afresh');
      done();
    };
    openDatabase(function (error, opened) {
      if (error) return give(error);
      try {
        startWriter();
      } catch (thrown) {
        console.warn('storage: cannot start the writer (' + thrown + '); progress will not be saved');
      }
      var store = opened.transaction(['pieces'], 'readonly').objectStore('pieces');
      var keys = store.getAllKeys();
      var values = store.getAll();
      values.onsuccess = function () {
        try {
          if (keys.result.length === 0) return loadEarlierLayout(give);
          rebuild(keys.result.map(function (key, at) { return { key: key, value: values.result[at] }; }));
          // A filled database took everything carried over in one write-out.
          deleteEarlierLayout();
          give(null);
        } catch (thrown) {
          give(thrown);
        }
      };
      values.onerror = function () { give(values.error); };
    });
  }

  // ---- Writing out ----------------------------------------------------------------

  // The changed files as they are now: their records and changed pieces,
  // and the files the folder no longer has.
  function snapshot() {
    var local = localFiles();
    var now = Date.now();
    var changes = { files: {}, removes: [] };
    Object.keys(local).forEach(function (path) {
      var stat = local[path];
      var time = stat.mtime.getTime();
      var before = held[path];
      if (before && before.time === time && !recheck[path]) return;
      var bytes = FS.isDir(stat.mode) ? null : bytesOf(path);
      var changed = [];
      for (var start = 0; bytes && start < bytes.length; start += PIECE) {
        if (!samePiece(before && before.bytes, bytes, start)) changed.push(start / PIECE);
      }
      var oldPieces = before && before.bytes ? Math.ceil(before.bytes.length / PIECE) : 0;
      changes.files[path] = { time: time, mode: stat.mode, bytes: bytes, changed: changed, oldPieces: oldPieces,
                              sameMillisecond: time >= now };
    });
    Object.keys(held).forEach(function (path) { if (!(path in local)) changes.removes.push(path); });
    return changes;
  }

  function isEmpty(changes) { return Object.keys(changes.files).length === 0 && changes.removes.length === 0; }

  // The write-out's records for the writer: puts and key ranges to delete.
  function recordsOf(changes) {
    var records = { puts: [], deletes: [] };
    Object.keys(changes.files).sort().forEach(function (path) {
      var file = changes.files[path];
      var size = file.bytes ? file.bytes.length : 0;
      records.puts.push([[path], { time: file.time, mode: file.mode, size: size }]);
      file.changed.forEach(function (n) { records.puts.push([[path, n], file.bytes.slice(n * PIECE, (n + 1) * PIECE)]); });
      var pieces = Math.ceil(size / PIECE);
      if (file.oldPieces > pieces) records.deletes.push([[path, pieces], [path, file.oldPieces]]);
    });
    changes.removes.forEach(function (path) { records.deletes.push([[path], [path, Infinity]]); });
    return records;
  }

  // done(error, completedAt) once the writer's transaction has completed.
  function store(changes, done) {
    var records = recordsOf(changes);
    stats.writeOuts++;
    records.id = ++lastWriteOut;
    answers[records.id] = done;
    writer.postMessage(records);
  }

  function startWriter() {
    writer = new Worker('storage_worker.js');
    writer.onmessage = function (event) {
      var done = answers[event.data.id];
      delete answers[event.data.id];
      done(event.data.error, event.data.completedAt - performance.timeOrigin);
    };
  }

  // What the database holds once a write-out's transaction completed. A
  // file copied in the millisecond it changed may change again without a
  // new time, so the next write-out looks at it again.
  function remember(changes) {
    Object.keys(changes.files).forEach(function (path) {
      var file = changes.files[path];
      held[path] = { time: file.time, mode: file.mode, bytes: file.bytes };
      if (file.sameMillisecond) recheck[path] = true;
      else delete recheck[path];
    });
    changes.removes.forEach(function (path) { delete held[path]; delete recheck[path]; });
  }

  function saved(covered, now) {
    covered.forEach(function (request) {
      stats.flushesSaved += request.flushes;
      stats.saved.push({ ms: now - request.askedAt, writes: request.writes });
      for (var flush = 0; flush < request.flushes; ++flush) stats.flushMs.push(now - request.askedAt);
      if (typeof window !== 'undefined' && window.gemStorageLog) console.log('gem-storage saved ' + request.writes.join(' '));
    });
  }

  function start() {
    startPlanned = false;
    running = true;
    waiting = false;
    var covered = requests.splice(0);
    var changes = snapshot();
    var finish = function (error, completedAt) {
      running = false;
      if (error) {
        stats.failures++;
        console.warn('storage: cannot save the progress (' + error + '); trying again within a second');
        requests = covered.concat(requests);
      } else {
        remember(changes);
        saved(covered, completedAt);
        deleteEarlierOnceHeld();
      }
      if (waiting) start();
    };
    if (isEmpty(changes)) Promise.resolve().then(function () { finish(null, performance.now()); });
    else store(changes, finish);
  }

  // Once the current frame is over, so that all its flushes share one.
  function planStart() {
    if (running) waiting = true;
    else if (!startPlanned) {
      startPlanned = true;
      Promise.resolve().then(start);
    }
  }

  return {
    stats: stats,
    load: load,
    // writes: the store writes a flush made durable ("key=value" texts);
    // null for a write-out that no flush asked for.
    writeOut: function (writes) {
      if (writer === null) return;
      if (writes !== null) {
        stats.flushesAsked++;
        if (frameRequest === null) {
          frameRequest = { askedAt: performance.now(), flushes: 0, writes: [] };
          requests.push(frameRequest);
          Promise.resolve().then(function () { frameRequest = null; });
        }
        frameRequest.flushes++;
        frameRequest.writes = frameRequest.writes.concat(writes);
      }
      planStart();
    },
  };
})();
