// The page's IndexedDB writer (storage.js), in a worker of its own: a
// transaction completes in the browser's database whatever the page's
// frame thread is busy with, and the worker hears of it at once. Each
// message is one write-out, put in one transaction; the answer says when
// it completed (on the clock both sides share) or why it failed.
'use strict';
var opened = null;

function database() {
  if (opened === null) {
    opened = new Promise(function (resolve, reject) {
      var request = indexedDB.open('gem-atelier-data', 1);
      request.onupgradeneeded = function () { request.result.createObjectStore('pieces'); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { opened = null; reject(request.error); };
    });
  }
  return opened;
}

function answer(id, error) {
  self.postMessage({ id: id, error: error ? String(error) : null, completedAt: performance.timeOrigin + performance.now() });
}

// writeOut: { id, puts: [[key, value]], deletes: [[lower, upper]] }.
self.onmessage = function (event) {
  var writeOut = event.data;
  database().then(function (db) {
    var transaction = db.transaction(['pieces'], 'readwrite', { durability: 'relaxed' });
    var pieces = transaction.objectStore('pieces');
    writeOut.deletes.forEach(function (range) { pieces.delete(IDBKeyRange.bound(range[0], range[1])); });
    writeOut.puts.forEach(function (put) { pieces.put(put[1], put[0]); });
    // A failed put aborts the whole transaction: nothing of it is kept.
    transaction.oncomplete = function () { answer(writeOut.id, null); };
    transaction.onabort = function () { answer(writeOut.id, transaction.error || 'the transaction was aborted'); };
    transaction.commit();
  }).catch(function (error) { answer(writeOut.id, error); });
};
