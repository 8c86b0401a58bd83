// Starts the game on the page: the program's command line from the
// address (?order= the level order, ?level= a design to open at once), the
// browser's Back as the game's Back key, the quiet screen at the end.
// Without cross-origin isolation the program cannot start its workers, so
// the page says so instead of loading it.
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
    canvas: document.getElementById('canvas'),
    arguments: commandLine(),
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    onRuntimeInitialized: function () { show('starting', false); catchBack(); },
    onGameEnded: function () { show('ended', true); },
    offerDownload: offerDownload,
  };
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  var program = document.createElement('script');
  program.src = 'gem-atelier.js';
  document.body.appendChild(program);
})();
