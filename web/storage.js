// The game's save folder kept in the browser: /save is emscripten's IDBFS, filled from IndexedDB
// before the game starts and written back after every change.
//
// The game writes its stored files atomically (a temporary file, then a rename over the old one),
// all within one call of the game; the copy to IndexedDB starts only after that call, in a task of
// its own, so it never sees half a save. IDBFS writes every changed file in one IndexedDB
// transaction, so a reload or a closed tab that cuts the copy short leaves the database as it was
// before it: the older save, whole. IDBFS tells changed files by their time stamps, in whole
// milliseconds; two saves within one millisecond would look unchanged, so each changed file gets
// a stamp later than any given before. One copy runs at a time; changes made meanwhile are copied
// right after it.
var DouseStorage = {
  dir: '/save',
  available: false,
  problem: '',
  dirty: false,
  scheduled: false,
  inFlight: false,
  lastStamp: 0,
  syncs: 0,
  failures: 0,
  retryMs: 500,

  holds: function (path) {
    return typeof path === 'string' && (path === DouseStorage.dir || path.indexOf(DouseStorage.dir + '/') === 0);
  },

  // A file in the save folder changed (or went): stamp it and copy the folder soon.
  changed: function (path) {
    if (path) {
      try {
        if (FS.isFile(FS.stat(path).mode)) {
          var stamp = Math.max(Date.now(), DouseStorage.lastStamp + 1);
          DouseStorage.lastStamp = stamp;
          FS.utime(path, stamp, stamp);
        }
      } catch (e) {
        // it went again already: the copy will see that
      }
    }
    DouseStorage.dirty = true;
    DouseStorage.schedule(0);
  },

  schedule: function (delayMs) {
    if (DouseStorage.scheduled) return;
    DouseStorage.scheduled = true;
    setTimeout(DouseStorage.flush, delayMs);
  },

  flush: function () {
    DouseStorage.scheduled = false;
    if (!DouseStorage.available || !DouseStorage.dirty || DouseStorage.inFlight) return;
    DouseStorage.dirty = false;
    DouseStorage.inFlight = true;
    FS.syncfs(false, function (error) {
      DouseStorage.inFlight = false;
      if (error) {
        DouseStorage.failures++;
        DouseStorage.dirty = true;
        err('[Storage] The save folder could not be copied to IndexedDB (' + error + '); trying again');
        DouseStorage.schedule(DouseStorage.retryMs);
        return;
      }
      DouseStorage.syncs++;
      if (DouseStorage.dirty) DouseStorage.schedule(0);
    });
  },

  // Follows the file system's changing calls for paths in the save folder.
  watch: function () {
    var write = FS.write;
    FS.write = function (stream) {
      var result = write.apply(FS, arguments);
      if (stream && DouseStorage.holds(stream.path)) stream.douseWritten = true;
      return result;
    };
    var close = FS.close;
    FS.close = function (stream) {
      var path = stream && stream.path;
      var written = stream && stream.douseWritten;
      var result = close.apply(FS, arguments);
      if (written) DouseStorage.changed(path);
      return result;
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (DouseStorage.holds(from) || DouseStorage.holds(to)) DouseStorage.changed(DouseStorage.holds(to) ? to : null);
      return result;
    };
    ['unlink', 'rmdir', 'mkdir', 'truncate'].forEach(function (name) {
      var original = FS[name];
      FS[name] = function (path) {
        var result = original.apply(FS, arguments);
        if (DouseStorage.holds(path)) DouseStorage.changed(name === 'truncate' ? path : null);
        return result;
      };
    });
  },

  // The latest stamp of the files read back, so new stamps come after them even if the clock
  // went back since they were written.
  noteStamps: function (path) {
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var child = path + '/' + name;
      var stat = FS.stat(child);
      DouseStorage.lastStamp = Math.max(DouseStorage.lastStamp, stat.mtime.getTime());
      if (FS.isDir(stat.mode)) DouseStorage.noteStamps(child);
    });
  },

  start: function () {
    FS.mkdir(DouseStorage.dir);
    if (typeof indexedDB === 'undefined') {
      DouseStorage.problem = 'This browser keeps no stored data (IndexedDB is missing): progress is lost when the page closes.';
      err('[Storage] ' + DouseStorage.problem);
      return;
    }
    FS.mount(IDBFS, {}, DouseStorage.dir);
    addRunDependency('douse-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        DouseStorage.problem = 'The stored data could not be read (' + error + '): progress is not kept in this browser.';
        err('[Storage] ' + DouseStorage.problem);
      } else {
        DouseStorage.available = true;
        DouseStorage.noteStamps(DouseStorage.dir);
        DouseStorage.watch();
      }
      removeRunDependency('douse-storage');
    });
  },

  // What the page and its checks may read.
  state: function () {
    return {
      available: DouseStorage.available,
      problem: DouseStorage.problem,
      pending: DouseStorage.dirty || DouseStorage.scheduled,
      inFlight: DouseStorage.inFlight,
      syncs: DouseStorage.syncs,
      failures: DouseStorage.failures,
    };
  },
  files: function () {
    return FS.readdir(DouseStorage.dir).filter(function (name) { return name !== '.' && name !== '..'; });
  },
  read: function (name) {
    try {
      return FS.readFile(DouseStorage.dir + '/' + name, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  },
};

Module['preRun'] = [].concat(Module['preRun'] || [], [DouseStorage.start]);
Module['douseStorage'] = DouseStorage;
// leaving the page: copy what is not copied yet (a copy cut short keeps the older save whole)
if (typeof window !== 'undefined') {
  window.addEventListener('pagehide', function () { DouseStorage.flush(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') DouseStorage.flush();
  });
}
