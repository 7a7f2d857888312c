// What the browser test reads off the running game (src/app/page_probe_web.cpp), as functions
// that run inside the page. They become the page's own functions (see kPageReaders), so one
// probe may call several. Each returns null while the game is not running or the thing asked
// for is not there; screen coordinates come back in CSS pixels.

function readScene() {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  return UTF8ToString(Module._cwSceneName(Module.cwGame));
}

// The world's clock: scaled seconds since it began and frames stepped.
function readClock() {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const out = Module._malloc(16);
  Module._cwClock(Module.cwGame, out);
  const clock = { time: HEAPF64[out >> 3], frame: HEAPF64[(out >> 3) + 1] };
  Module._free(out);
  return clock;
}

// Calls probe(game, path, out) with path as a C string and room for `floats` numbers at out;
// gives the numbers and the probe's answer.
function callWithPath(probe, path, floats) {
  const out = Module._malloc(4 * Math.max(floats, 1));
  const size = path.length * 4 + 1;
  const name = Module._malloc(size);
  stringToUTF8(path, name, size);
  const answer = probe(Module.cwGame, name, out);
  const values = Array.from(HEAPF32.subarray(out >> 2, (out >> 2) + floats));
  Module._free(out);
  Module._free(name);
  return { answer, values };
}

// Where a touch would land on the control at path, when it would reach it.
function readControl(path) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const { answer, values } = callWithPath(Module._cwControlCentre, path, 2);
  const scale = Module.canvas.clientWidth / Module.canvas.width;
  return answer === 1 ? { x: values[0] * scale, y: values[1] * scale } : null;
}

function readPosition(path) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const { answer, values } = callWithPath(Module._cwObjectPosition, path, 3);
  return answer ? values : null;
}

function readForward(path) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const { answer, values } = callWithPath(Module._cwObjectForward, path, 3);
  return answer ? values : null;
}

// The value a named input axis has this frame.
function readAxis(name) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  return callWithPath((game, n) => Module._cwAxis(game, n), name, 0).answer;
}

// 'open' for a button that takes presses, 'locked' for one that does not.
function readButtonState(path) {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const state = callWithPath((game, name) => Module._cwButtonInteractable(game, name), path, 0);
  return state.answer === 1 ? 'open' : state.answer === 0 ? 'locked' : null;
}

// Calls probe(game), which answers JSON in memory the page frees; gives the parsed answer.
function readJson(probe) {
  const text = probe(Module.cwGame);
  try {
    return JSON.parse(UTF8ToString(text));
  } finally {
    Module._free(text);
  }
}

// Every control a touch would reach now, its rectangle in CSS pixels:
// [{ path, x, y, width, height }, ...].
function readVisibleControls() {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  const scale = Module.canvas.clientWidth / Module.canvas.width;
  const box = Module.canvas.getBoundingClientRect();
  return readJson(Module._cwVisibleControls).map((c) => ({
    path: c.path, x: box.left + c.x * scale, y: box.top + c.y * scale,
    width: c.width * scale, height: c.height * scale }));
}

// Whether the screen shows key hints: { shown, hints: [{ path, text }, ...] }.
function readKeyHints() {
  if (typeof Module === 'undefined' || !Module.cwGame) return null;
  return readJson(Module._cwKeyHints);
}

export const readers = { readScene, readClock, readControl, readPosition, readForward, readAxis, readButtonState,
                         readVisibleControls, readKeyHints };

// The source that defines every reader in the page (for evaluateOnNewDocument).
export const kPageReaders = [callWithPath, readJson, ...Object.values(readers)].join('\n');
