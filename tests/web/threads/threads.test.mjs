// The web build's threads in Debian's chromium, headless, in a phone's
// viewport. Served without the cross-origin isolation headers, the browser
// gives no SharedArrayBuffer: the page must say so in words and never load
// the program (which would die on its first worker). Served with them, the
// engine's worker pool must start its workers as web workers and decode
// the largest design's pictures on them, with nothing in the console.
// GEM_WEB_DIR names the built folder (tools/web.sh).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serveFolder } from '../../../tools/web_server.mjs';
import { launchPhone, pictureBox, treeDump, waitUntil, watchConsole } from '../browser.mjs';

const folder = process.env.GEM_WEB_DIR;

async function openPage(t, crossOriginIsolated, address = '') {
  assert.ok(folder, 'GEM_WEB_DIR must name the built web folder');
  const server = await serveFolder(folder, { crossOriginIsolated });
  t.after(() => server.close());
  const { browser, context } = await launchPhone();
  t.after(() => browser.close());
  const page = await context.newPage();
  const requested = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  const browserConsole = watchConsole(page);
  await page.goto(server.url + address);
  return { page, requested, browserConsole };
}

test('without cross-origin isolation the page says why the game cannot start', async (t) => {
  const { page, requested, browserConsole } = await openPage(t, false);
  await waitUntil('the refusal notice', () => page.isVisible('#refused'), 20);
  assert.match(await page.innerText('#refused'), /SharedArrayBuffer/);
  assert.equal(await page.isVisible('#starting'), false, 'no loading notice beside the refusal');
  assert.equal(await page.evaluate(() => window.crossOriginIsolated), false);
  assert.deepEqual(requested.filter((path) => path.startsWith('/gem-atelier')), [], 'the program is never fetched');
  assert.deepEqual(browserConsole.errors, ['gem-atelier: the page is not cross-origin isolated; the game cannot start']);
});

test('cross-origin isolated, the worker pool decodes the largest design on web workers', async (t) => {
  const { page, browserConsole } = await openPage(t, true, '?level=37');
  await waitUntil('the design with its border', async () => pictureBox(await treeDump(page), 'DM_Nacklash_Border_37.png') !== null, 120);
  const workers = await page.evaluate(() => Module.PThread.runningWorkers.length);
  assert.ok(workers > 0, 'the pool started no worker');
  assert.deepEqual(browserConsole.errors, []);
});
