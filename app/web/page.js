// Starts the game on the page: the program's command line from the
// address (?order= the level order, ?level= a design to open at once), the
// browser's Back as the game's Back key, the quiet screen at the end.
// Without cross-origin isolation the program cannot start its workers, so
// the page says so instead of loading it.
//
// A phone on a slow line waits seconds for the program and its first
// package: meanwhile the page shows the game's loading screen itself, its
// pictures fetched first and alone, and its bar fills as the program
// arrives. The program then finds those pictures among its files
// (Module.gemEarlyFiles, resources.js) instead of fetching them again.
(function () {
  'use strict';
  function show(id, shown) { document.getElementById(id).classList.toggle('shown', shown); }

  if (!window.crossOriginIsolated) {
    show('refused', true);
    console.error('gem-atelier: the page is not cross-origin isolated; the game cannot start');
    return;
  }

  function commandLine() {
    var args = ['--privacy-url', new URL('res/privacy_policy.html', location.href).href];
    var query = new URLSearchParams(location.search);
    if (query.has('order')) args.push('--level-order', query.get('order'));
    if (query.has('level')) args.push('--open-level', query.get('level'));
    return args;
  }

  // The entry Back leaves: pushed again at once, so that every Back
  // reaches the game and none leaves the page.
  function catchBack() {
    history.pushState({ gemAtelier: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ gemAtelier: true }, '');
      if (window.Module && Module._gem_web_back) Module._gem_web_back();
    });
  }

  // A resource's address, under the version of its bytes (res_versions.js,
  // loaded before this page's script): a rebuilt file has a new address, so
  // the browser never shows one it kept from an earlier build.
  function resourceAddress(name) {
    var version = (window.gemResourceVersions || {})[name];
    return 'res/' + name.split('/').map(encodeURIComponent).join('/') + (version ? '?v=' + version : '');
  }

  // The first package leaves these out (page_files.txt).
  var loadingPictures = { LD_BG: 'LD_BG.png', LD_Title: 'LD_Title.png',
                          LD_Progress_Back: 'LD_Progress_Back.png', LD_Progress_Up: 'LD_Progress_Up.png' };
  var earlyFiles = {};

  // Each picture shown as it comes; the program waits for all of them.
  function showLoadingScreen() {
    return Promise.all(Object.keys(loadingPictures).map(function (id) {
      var name = loadingPictures[id];
      return fetch(resourceAddress(name)).then(function (response) {
        if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        earlyFiles[name] = bytes;
        document.getElementById(id).src = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      }).catch(function (error) {
        console.warn('gem-atelier: the loading screen lacks ' + error.message);
      });
    }));
  }

  // Emscripten reports the first package's download as "... (done/total)".
  function showProgress(status) {
    var bytes = /\((\d+)\/(\d+)\)/.exec(status || '');
    if (bytes) document.getElementById('LD_Progress_Up').style.clipPath = 'inset(0 ' + (100 - (100 * bytes[1]) / bytes[2]) + '% 0 0)';
  }

  // A picture the game offers the player (a finished necklace kept from its
  // playback): its PNG bytes become a download under the game's file name.
  // The address stays valid a while, so a browser that starts the download
  // late still finds it.
  function offerDownload(name, bytes) {
    var address = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    var link = document.createElement('a');
    link.href = address;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(address); }, 60000);
  }

  show('starting', true);
  window.Module = {
    gemEarlyFiles: earlyFiles,
    gemResourceAddress: resourceAddress,
    setStatus: showProgress,
    canvas: document.getElementById('canvas'),
    arguments: commandLine(),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onRuntimeInitialized: function () { show('starting', false); catchBack(); },
    onGameEnded: function () { show('ended', true); },
    offerDownload: offerDownload,
  };
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  showLoadingScreen().then(function () {
    var program = document.createElement('script');
    program.src = 'gem-atelier.js';
    document.body.appendChild(program);
  });
})();
