// One measured visit of the web build in Debian's chromium, headless, in a
// phone's viewport, for web_bench.cpp: the page's own clock
// (performance.now(), from the start of the navigation) read around every
// frame the browser runs (each requestAnimationFrame callback), and the
// game's tree dump to tell which screen a frame showed.
//
//   node bench/web/browser_frames.mjs MEASURE WEB_FOLDER RESULT_FILE
//
// MEASURE is one of
//   start    the end of the first frame that shows the loading screen
//   open     the end of the first frame that shows the largest design,
//            opened at start (?level=37)
//   busiest  that design with its auto-fill placing stones: frames a
//            second over kBusySeconds, the median work of a frame, and
//            the stones placed meanwhile
// RESULT_FILE receives {"milliseconds": N, "counters": {...}} or
// {"error": "..."}; the exit status is 0 either way, 2 on bad arguments.
import { writeFile } from 'node:fs/promises';
import { serveFolder } from '../../tools/web_server.mjs';
import { launchPhone, pictureBox, sleep, TouchScreen, treeDump, watchConsole } from '../../tests/web/browser.mjs';

const kLargestLevel = 37;
const kBusySeconds = 4;

// Runs in the page before its own scripts: every frame's start and end,
// and the end of the first frame after which the tree dump holds `watch`.
function watchFrames(watch) {
  const bench = { watch, seenAt: null, frames: [] };
  window.gemBench = bench;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((time) => {
      const start = performance.now();
      callback(time);
      const end = performance.now();
      bench.frames.push([start, end]);
      const running = window.Module && Module.calledRun && Module._gem_web_tree;
      if (bench.watch && bench.seenAt === null && running && Module.UTF8ToString(Module._gem_web_tree()).includes(bench.watch)) {
        bench.seenAt = end;
      }
    });
}

async function firstFrameShowing(page, type, seconds = 120) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    const seenAt = await page.evaluate(() => window.gemBench.seenAt);
    if (seenAt !== null) return seenAt;
    await sleep(0.05);
  }
  throw new Error(`no frame showed ${type} within ${seconds} s`);
}

// Taps the centre of `picture` once its box shows, then waits `after`.
async function tapPicture(page, touch, picture, after) {
  const box = pictureBox(await treeDump(page), picture);
  if (!box) throw new Error(`no ${picture} on the screen to tap`);
  await touch.tap({ x: box[0] + box[2] / 2, y: box[1] + box[3] / 2 });
  await sleep(after);
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// How many slots of the largest design the store holds as filled.
async function filledSlots(page) {
  const store = await page.evaluate(() => Module.UTF8ToString(Module._gem_web_store()));
  return (store.match(new RegExp(`"Diamond_Enable_${kLargestLevel}_\\d+","type":"int","value":1`, 'g')) ?? []).length;
}

// The largest design after its entry: the tutorial's OK, then the
// auto-fill, whose first tap (no stock on a first visit) brings the
// rewarded-ad stand-in, and whose second starts it on the selected kind,
// the design's largest. The frames of kBusySeconds then count.
async function busiestFrames(page, touch) {
  await firstFrameShowing(page, 'gem::Diamond_Move');
  await sleep(6);
  await tapPicture(page, touch, 'BT_OK_BTN.png', 5);
  await tapPicture(page, touch, 'BT_AutoFill.png', 4);
  await tapPicture(page, touch, 'BT_AutoFill.png', 0.5);
  const filledBefore = await filledSlots(page);
  const from = await page.evaluate(() => window.gemBench.frames.length);
  await sleep(kBusySeconds);
  const frames = await page.evaluate((first) => window.gemBench.frames.slice(first), from);
  const placed = (await filledSlots(page)) - filledBefore;
  if (frames.length < 2) throw new Error('the page ran no frames while the auto-fill placed stones');
  if (placed <= 0) throw new Error('the auto-fill placed no stone while the frames were counted');
  const seconds = (frames.at(-1)[1] - frames[0][1]) / 1000;
  const perSecond = (frames.length - 1) / seconds;
  return {
    milliseconds: 1000 / perSecond,
    counters: { frames_per_second: perSecond, frame_work_ms: median(frames.map(([start, end]) => end - start)), stones_placed: placed },
  };
}

const measures = {
  start: { address: '', watch: 'gem::Loading_Screen', run: async (page) => ({ milliseconds: await firstFrameShowing(page, 'the loading screen') }) },
  open: { address: `?level=${kLargestLevel}`, watch: 'gem::Diamond_Move', run: async (page) => ({ milliseconds: await firstFrameShowing(page, 'the design') }) },
  busiest: { address: `?level=${kLargestLevel}`, watch: 'gem::Diamond_Move', run: busiestFrames },
};

async function measure(name, folder) {
  const server = await serveFolder(folder, { crossOriginIsolated: true });
  const { browser, context } = await launchPhone();
  try {
    const page = await context.newPage();
    const browserConsole = watchConsole(page);
    await page.addInitScript(watchFrames, measures[name].watch);
    await page.goto(server.url + measures[name].address);
    const result = await measures[name].run(page, await TouchScreen.of(page));
    if (browserConsole.errors.length) throw new Error(`the page's console: ${browserConsole.errors.join('; ')}`);
    return result;
  } finally {
    await browser.close();
    await server.close();
  }
}

const [name, folder, resultFile] = process.argv.slice(2);
if (!measures[name] || !folder || !resultFile) {
  console.error('usage: node bench/web/browser_frames.mjs start|open|busiest WEB_FOLDER RESULT_FILE');
  process.exit(2);
}
let result;
try {
  result = await measure(name, folder);
} catch (error) {
  result = { error: String(error.message ?? error) };
}
await writeFile(resultFile, JSON.stringify(result));
