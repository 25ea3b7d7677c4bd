// A quicker push of the save folder to IndexedDB, in IDBFS's own records (the page's load reads them back).
// IDBFS asks IndexedDB what it holds before every push, a cursor step per file, each waiting for the page's
// thread between the game's frames (a second and more on a busy phone); this keeps what the last push stored
// and hands what changed since to a worker, which writes it in one transaction, committed at once and durably.
// FS.syncfs stays the way in.
mergeInto(LibraryManager.library, {
  wg_web_use_quick_sync: function() {
    // The page's build has IDBFS; the harness for node has none.
    if (typeof IDBFS == 'undefined' || IDBFS.wgQuick) return;
    IDBFS.wgQuick = true;
    var fullSync = IDBFS.syncfs;
    // Per mount point: path -> {time, readAt}, what IndexedDB holds after the last push that completed.
    var stored = {};

    // What IndexedDB holds, read once (the slow way) before the first push.
    function known(mount, callback) {
      if (stored[mount.mountpoint]) return callback(null, stored[mount.mountpoint]);
      IDBFS.getRemoteSet(mount, function(error, remote) {
        if (error) return callback(error);
        var entries = {};
        Object.keys(remote.entries).forEach(function(path) {
          // The load gave the local copies these times: equal is unchanged.
          entries[path] = {time: remote.entries[path]['timestamp'].getTime(), readAt: Infinity};
        });
        stored[mount.mountpoint] = entries;
        callback(null, entries);
      });
    }

    // The writer: a worker of its own, whose transactions complete whatever the page's thread is doing (the
    // game's frames and its sound hold it for a hundred milliseconds and more on a busy phone). Its jobs run in
    // the order they were sent, so the last push is the one IndexedDB keeps.
    var worker = null;
    var jobs = 0;
    var waiting = {};
    function writer() {
      if (worker) return worker;
      var source = 'var db = null;' +
        'function open(name) { return db ? Promise.resolve(db) : new Promise(function(resolve, reject) {' +
        '  var request = indexedDB.open(name);' +
        '  request.onsuccess = function() { db = request.result;' +
        '    db.onversionchange = function() { db.close(); db = null; }; resolve(db); };' +
        '  request.onerror = function() { reject(request.error); }; }); }' +
        'onmessage = function(m) { var job = m.data; open(job.name).then(function(db) {' +
        '  var t = db.transaction([job.store], "readwrite", {durability: "strict"});' +
        '  var store = t.objectStore(job.store);' +
        '  job.puts.forEach(function(p) { store.put(p.entry, p.path); });' +
        '  job.deletes.forEach(function(path) { store.delete(path); });' +
        '  t.oncomplete = function() { postMessage({id: job.id}); };' +
        '  t.onabort = function() { postMessage({id: job.id, error: String(t.error || "the write was abandoned")}); };' +
        '  if (t.commit) t.commit();' +
        '}).catch(function(e) { db = null; postMessage({id: job.id, error: String(e && e.message || e)}); }); };';
      worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
      worker.onmessage = function(m) {
        var done = waiting[m.data.id];
        delete waiting[m.data.id];
        if (done) done(m.data.error);
      };
      // A writer that cannot run fails what it was given; the next push starts another.
      worker.onerror = function(e) {
        e.preventDefault();
        worker = null;
        var failed = waiting;
        waiting = {};
        Object.keys(failed).forEach(function(id) { failed[id]('the writer stopped: ' + (e.message || 'no reason')); });
      };
      return worker;
    }

    function push(mount, callback) {
      known(mount, function(error, entries) {
        if (error) return callback(error);
        IDBFS.getLocalSet(mount, function(localError, local) {
          if (localError) return callback(localError);
          var now = Date.now();
          var written = {};
          var job = {id: ++jobs, name: mount.mountpoint, store: IDBFS.DB_STORE_NAME, puts: [], deletes: []};
          var buffers = [];
          try {
            Object.keys(local.entries).forEach(function(path) {
              var time = local.entries[path]['timestamp'].getTime();
              var last = entries[path];
              // A change in the millisecond of the last push's read has the same time: written again.
              if (last && last.time === time && time < last.readAt) return;
              var stat = FS.stat(path);
              var entry = {'timestamp': stat.mtime, 'mode': stat.mode};
              if (FS.isFile(stat.mode)) {
                entry['contents'] = MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node).slice();
                buffers.push(entry['contents'].buffer);
              }
              job.puts.push({path: path, entry: entry});
              written[path] = {time: time, readAt: now};
            });
          } catch (e) {
            return callback(e);
          }
          job.deletes = Object.keys(entries).filter(function(path) { return !local.entries[path]; });
          waiting[job.id] = function(error) {
            if (error) return callback(new Error(error));
            Object.keys(written).forEach(function(path) { entries[path] = written[path]; });
            job.deletes.forEach(function(path) { delete entries[path]; });
            callback(null);
          };
          writer().postMessage(job, buffers);
        });
      });
    }

    IDBFS.syncfs = function(mount, populate, callback) {
      if (populate || typeof Worker == 'undefined') return fullSync(mount, populate, callback);
      push(mount, callback);
    };
  },
});
