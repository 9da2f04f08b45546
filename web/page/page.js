// The page around the game: a loading bar while the program and its data come, a plain message
// instead of a blank page when the game can't run here, and a small read-only hook for the
// page's own checks (window.douse).
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var loadingText = document.getElementById('loading-text');

  function showProblem(text) {
    loading.hidden = true;
    document.getElementById('canvas').hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
    window.douse.problem = text;
  }

  function showNotice(text) {
    var notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = !text;
  }

  function setProgress(share, text) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + '%';
    if (text) loadingText.textContent = text;
  }

  window.douse = { problem: '', started: false };

  // checked before anything is downloaded: without WebGL 2 the game can't draw
  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    showProblem('This browser has no WebGL 2, which the game needs to draw. ' +
                'Try a current Chrome, Firefox, Safari or Edge, or turn on hardware acceleration.');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    showProblem('This browser runs no WebAssembly, which the game is made of. Try a current browser.');
    return;
  }

  var dependencies = 0;
  window.Module = {
    canvas: document.getElementById('canvas'),
    // the data download says "Downloading data... (done/total)"
    setStatus: function (text) {
      var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (parts) setProgress(0.1 + 0.8 * (Number(parts[1]) / Number(parts[2])), 'Loading the game…');
    },
    monitorRunDependencies: function (left) {
      dependencies = Math.max(dependencies, left);
      if (dependencies > 0) setProgress(0.1 + 0.9 * (dependencies - left) / dependencies);
      if (left === 0) setProgress(1, 'Starting…');
    },
    showProblem: showProblem,
    gameStarted: function () {
      loading.hidden = true;
      window.douse.started = true;
      var storage = Module.douseStorage.state();
      if (storage.problem) showNotice(storage.problem);
      document.getElementById('canvas').focus();
    },
    onAbort: function (what) {
      showProblem('The game stopped: ' + what + '. Reloading the page starts it again.');
    },
  };

  function probeJson(name, args) {
    if (!window.douse.started) return null;
    var types = (args || []).map(function () { return 'string'; });
    return JSON.parse(Module.ccall(name, 'string', types, args || []));
  }

  // Read-only questions the page's checks ask the running game: UI elements by name with their
  // place on the page, a scene object by name, the frame and pause state, the stored files.
  window.douse.elements = function () { return probeJson('douse_probe_elements'); };
  // Screens share names (the defeat and the victory panel each have "Again"): the one on screen
  // answers, and a hidden one only when none of that name is shown.
  window.douse.element = function (name) {
    var all = window.douse.elements() || [];
    var hidden = null;
    for (var i = 0; i < all.length; i++) {
      if (all[i].name !== name) continue;
      if (all[i].active) return all[i];
      if (!hidden) hidden = all[i];
    }
    return hidden;
  };
  window.douse.object = function (name) { return probeJson('douse_probe_object', [name]); };
  window.douse.state = function () { return probeJson('douse_probe_state'); };
  window.douse.storage = function () {
    if (!Module.douseStorage) return null;
    var state = Module.douseStorage.state();
    state.files = state.available ? Module.douseStorage.files() : [];
    return state;
  };
  window.douse.storedFile = function (name) { return Module.douseStorage ? Module.douseStorage.read(name) : null; };

  setProgress(0.05, 'Loading the game…');
  var script = document.createElement('script');
  script.src = 'douse.js';
  script.onerror = function () { showProblem('The game could not be loaded. Check the connection and reload the page.'); };
  document.body.appendChild(script);
})();
