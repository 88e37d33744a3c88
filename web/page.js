// Starts the game in the page: checks that the browser can run it, fetches the code and data
// with a progress bar, turns the address's query into the player's flags, and offers what tests
// and the player need (full screen on the first tap, the run's figures).
'use strict';

const VERSION = '@AIRTURN_VERSION@';
const query = new URLSearchParams(location.search);

function showProblem(text) {
  document.getElementById('loading').hidden = true;
  document.getElementById('problem-text').textContent = text;
  document.getElementById('problem').hidden = false;
  window.airturn.problem = text;
}

function hasWebGL2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (e) {
    return false;
  }
}

// ?autoplay=1&seed=7&frames=600 becomes --autoplay --seed 7 --frames 600; a switch is on
// with "1" or no value, off with "0".
const SWITCHES = ['autoplay', 'headless', 'summary', 'editor', 'no-audio', 'fixed-step'];
const VALUES = ['seed', 'frames', 'size'];
function playerArguments() {
  const args = [];
  for (const [key, value] of query) {
    if (SWITCHES.includes(key)) {
      if (value !== '0') args.push('--' + key);
    } else if (VALUES.includes(key)) {
      args.push('--' + key, value);
    }
  }
  return args;
}

async function fetchWithProgress(url, progress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ': ' + response.status);
  const total = Number(response.headers.get('Content-Length')) || 0;
  progress.total += total;
  if (!response.body || !total) {
    const whole = await response.arrayBuffer();
    progress.add(whole.byteLength);
    return whole;
  }
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    chunks.push(value);
    length += value.length;
    progress.add(value.length);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const c of chunks) {
    bytes.set(c, at);
    at += c.length;
  }
  return bytes.buffer;
}

function goFullScreenOnFirstTap() {
  const once = () => {
    document.removeEventListener('touchend', once, true);
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({navigationUI: 'hide'})
        .then(
            () => screen.orientation && screen.orientation.lock &&
                screen.orientation.lock('portrait'))
        .catch(() => {});  // refused (desktop browsers, iOS): the page plays as it is
  };
  document.addEventListener('touchend', once, true);
}

// Phones start Web Audio suspended until a gesture. Emscripten's OpenAL resumes it on touchstart,
// which browsers do not count as one (a touch counts when it ends): resume on every gesture that
// does until it runs.
function resumeSoundOnGestures() {
  const resume = () => {
    const ctx = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
  };
  for (const type of ['touchend', 'pointerup', 'mouseup', 'keydown'])
    document.addEventListener(type, resume, true);
}

// Calls an export of the game with `text` as a C string in its heap.
function withText(text, call) {
  const bytes = new TextEncoder().encode(text + '\0');
  const at = Module._malloc(bytes.length);
  HEAPU8.set(bytes, at);
  try {
    return call(at);
  } finally {
    Module._free(at);
  }
}

window.airturn = {
  version: VERSION,
  started: performance.now(),
  firstFrameMs: null,
  ended: false,
  lines: [],
  problem: null,
  summary: () => JSON.parse(UTF8ToString(Module._AirturnSummary())),
  frameStats: () => JSON.parse(UTF8ToString(Module._AirturnFrameStats())),
  resetFrameStats: () => Module._AirturnResetFrameStats(),
  storage: () => JSON.parse(UTF8ToString(Module._AirturnStorageState())),
  heapBytes: () => Module.HEAPU8.length,
  bodyZ: (name) => withText(name, Module._AirturnBodyZ),
  language: () => UTF8ToString(Module._AirturnSystemLanguage()),
  // What a rating or link of the game does with an address; true when the browser opened it.
  openAddress: (address) => withText(address, Module._AirturnOpenAddress) === 1,
  // The player's record as the game keeps it (what a reload must find again).
  record: () => JSON.parse(FS.readFile(
      UTF8ToString(Module._AirturnDataDirectory()) + '/record.json', {encoding: 'utf8'})),
};

async function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showProblem(
        'This browser cannot run Airturn: it has no WebAssembly. ' +
        'Try a current Chrome, Firefox or Safari.');
    return;
  }
  if (!hasWebGL2()) {
    showProblem(
        'This browser cannot run Airturn: it has no WebGL2 (or it is switched off). ' +
        'Try a current Chrome, Firefox or Safari, with hardware acceleration on.');
    return;
  }
  const bar = document.getElementById('progress');
  const progress = {
    total: 0,
    loaded: 0,
    add(n) {
      this.loaded += n;
      if (this.total) bar.style.width = Math.min(100, 100 * this.loaded / this.total) + '%';
    },
  };
  let wasm, data;
  try {
    [wasm, data] = await Promise.all([
      fetchWithProgress('airturn.wasm?v=' + VERSION, progress),
      fetchWithProgress('airturn.data?v=' + VERSION, progress)
    ]);
  } catch (e) {
    showProblem(
        'Airturn could not be loaded (' + e.message + '). Check the connection and reload.');
    return;
  }
  document.getElementById('status').textContent = 'Starting…';
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: playerArguments(),
    wasmBinary: wasm,
    getPreloadedPackage: () => data,
    print: (line) => {
      window.airturn.lines.push(line);
      console.log(line);
    },
    printErr: (line) => {
      window.airturn.lines.push(line);
      console.warn(line);
    },
    onAirturn: (event, detail) => {
      if (event === 'firstFrame') {
        window.airturn.firstFrameMs = performance.now();
        document.getElementById('loading').hidden = true;
      } else if (event === 'ended') {
        window.airturn.ended = true;
      } else if (event === 'failed') {
        showProblem('Airturn could not start: ' + detail);
      }
    },
    onExit: () => {
      window.airturn.ended = true;
    },
    onAbort: (what) => showProblem('Airturn stopped: ' + what),
  };
  const script = document.createElement('script');
  script.src = 'airturn.js?v=' + VERSION;
  document.body.appendChild(script);
}

goFullScreenOnFirstTap();
resumeSoundOnGestures();
if ('serviceWorker' in navigator && !query.has('nosw'))
  navigator.serviceWorker.register('sw.js').catch(() => {});
start();
