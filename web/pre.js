// Runs inside the game module before main: mounts the browser's storage as the data
// folder and reads it back, copies finished saves to it, and sizes the canvas.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('purrlox-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('purrlox: cannot read the saved game from the browser storage', err);
    removeRunDependency('purrlox-data');
  });
});

// Copies of the data folder to the browser's storage: one at a time; a write made
// while one runs is covered by one more copy right after it.
(function () {
  var running = false, again = false;
  Module.purrloxSaved = 0;   // copies finished
  Module.purrloxPending = false;
  function copy() {
    running = true;
    again = false;
    Module.purrloxPending = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('purrlox: cannot write the saved game to the browser storage', err);
      if (again) return copy();
      Module.purrloxPending = false;
      if (!err) Module.purrloxSaved++;
    });
  }
  Module.purrloxPersist = function () {
    if (running) again = true;
    else copy();
  };
})();

// The canvas's size in device pixels at start; the window keeps it afterwards.
Module.purrloxCanvasSize = function () {
  var canvas = Module.canvas;
  var ratio = window.devicePixelRatio || 1;
  var rect = canvas.getBoundingClientRect();
  return [Math.max(200, Math.round(rect.width)), Math.max(240, Math.round(rect.height)), ratio];
};
Module.purrloxFailed = function (message) {
  var status = document.getElementById('status');
  if (status) status.textContent = 'The game could not start: ' + message;
};
