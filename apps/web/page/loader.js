// The page's side of the game: loading progress for the code and the assets, the end of the
// loading screen at the first frame, the back gesture as the game's back key, and full screen
// in landscape on a phone held upright.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const started = performance.now();

  // Bytes received and expected per download (the code, the assets package).
  const downloads = { wasm: [0, 0], data: [0, 0] };

  function showProgress() {
    let loaded = 0;
    let total = 0;
    for (const [got, size] of Object.values(downloads)) {
      loaded += got;
      total += size;
    }
    const percent = total > 0 ? Math.min(100, Math.round((100 * loaded) / total)) : 0;
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    status.textContent = total > 0 ? 'Loading… ' + (loaded / 1048576).toFixed(1) + ' of ' +
        (total / 1048576).toFixed(1) + ' MB' : 'Loading…';
  }

  function fail(message) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    status.textContent = message;
  }

  // Reads a response body in chunks, so the bar moves while the code arrives.
  async function fetchWithProgress(url, entry) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) {
      throw new Error(url + ': HTTP ' + response.status);
    }
    entry[1] = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body) {
      const bytes = await response.arrayBuffer();
      entry[0] = entry[1] = bytes.byteLength;
      showProgress();
      return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      entry[0] = received;
      entry[1] = Math.max(entry[1], received);
      showProgress();
    }
    const bytes = new Uint8Array(received);
    let offset = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, offset);
      offset += chunk.length;
    }
    return bytes.buffer;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    // The game logs to stderr; its error lines start with "ERROR: ".
    printErr: (text) => (text.startsWith('ERROR: ') ? console.error : console.log)(text),
    // The assets package reports "Downloading data... (loaded/total)".
    setStatus: (text) => {
      const match = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (match) {
        downloads.data = [Number(match[1]), Number(match[2])];
        showProgress();
      }
    },
    instantiateWasm: (imports, receive) => {
      fetchWithProgress('puzzle.wasm', downloads.wasm)
          .then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance))
          .catch((error) => fail('The game could not be loaded: ' + error.message));
      return {};
    },
    onFirstFrame: () => {
      window.puzzleFirstFrameMs = performance.now() - started;
      loading.classList.add('done');
    },
    postRun: [() => {
      if (!window.Module.game) {
        fail('The game could not start. Details are in the browser console.');
      }
    }],
    onAbort: (what) => fail('The game stopped: ' + what),
  };

  // The back gesture or button steps out of a history entry of our own; the game gets a back
  // key and the entry is put back, so the page itself is never left by it.
  history.pushState({ puzzle: true }, '');
  window.addEventListener('popstate', () => {
    const game = window.Module.game;
    if (game) {
      window.Module._puzzle_back(game);
    }
    history.pushState({ puzzle: true }, '');
  });

  // A phone held upright: the first tap asks for full screen locked to landscape, where the
  // browser allows it (the game shows its "turn your device" notice meanwhile).
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('touchend', () => {
    const upright = window.innerHeight > window.innerWidth;
    if (!upright || document.fullscreenElement || !document.documentElement.requestFullscreen) {
      return;
    }
    document.documentElement.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock ?
                  screen.orientation.lock('landscape') : undefined)
        .catch(() => {});  // not allowed here: the notice stays
  }, { passive: true });

  // For tests and the curious: the inspector dump of the running game.
  window.puzzleDump = () => {
    const game = window.Module.game;
    if (!game) return null;
    const text = window.Module._puzzle_dump(game);
    const json = window.Module.UTF8ToString(text);
    window.Module._free(text);
    return JSON.parse(json);
  };
})();
