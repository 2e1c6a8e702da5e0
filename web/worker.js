// The engine's worker: runs one deck per message.  This text follows the
// Emscripten module (ColstrEngine) in the worker's Blob.
'use strict';
const engine = ColstrEngine();

// Writes an ASCII text into the engine's memory; the caller frees it.
function asciiz(M, text) {
  const p = M._malloc(text.length + 1);
  for (let k = 0; k < text.length; ++k) M.HEAPU8[p + k] = text.charCodeAt(k) & 0x7f;
  M.HEAPU8[p + text.length] = 0;
  return p;
}

self.onmessage = async (event) => {
  const { id, deck, date, time, drawing } = event.data;
  const t0 = performance.now();
  try {
    const M = await engine;
    const d = M._malloc(deck.length + 1);
    M.HEAPU8.set(deck, d);
    const pd = asciiz(M, date), pt = asciiz(M, time);
    const answer = M.UTF8ToString(M._colstr_run(d, deck.length, pd, pt, drawing ? 1 : 0));
    M._free(d); M._free(pd); M._free(pt);
    const out = JSON.parse(answer);
    out.id = id;
    out.drawing = !!drawing;
    out.runMs = performance.now() - t0;
    self.postMessage(out);
  } catch (e) {
    // The engine is not usable after an abort: the page makes a new worker.
    self.postMessage({ id, error: String(e && e.message || e) });
  }
};
engine.then(() => self.postMessage({ ready: true }));
