// Not a test: where Chromium spends the time of one input at 30 x 30 cells, html5, OKLab,
// automatic text colour, from its own trace (CDP Tracing through Playwright). Prints, per
// input, the main thread's work between the key and the frame that shows the new table, and
// the first load's waterfall.
//   node tests/web/browser/trace.mjs <built site> [inputs] [trace.json]
import { writeFile } from 'node:fs/promises';
import { serveSite, openBrowser } from './lib.mjs';

const [site, count = '20', keep] = process.argv.slice(2);
if (!site) throw new Error('usage: trace.mjs <built site> [inputs] [trace.json]');
const LINK = '#rows=30&cols=30&style=html5&interpolation=oklab&text-color=auto';
const CATEGORIES = [
    'devtools.timeline',
    'disabled-by-default-devtools.timeline',
    'blink',
    'blink.user_timing',
    'loading',
    'navigation',
    'v8.execute',
    'disabled-by-default-devtools.timeline.frame',
    'toplevel',
    'cc',
    'viz',
];

const server = await serveSite(site);
const browser = await openBrowser('chromium');
const { page } = browser;
const chromium = page.context().browser();

// The first visit.
await chromium.startTracing(page, { categories: CATEGORIES });
await page.goto(`${server.origin}/${LINK}`);
await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
const loadTrace = JSON.parse((await chromium.stopTracing()).toString());
if (keep) await writeFile(keep.replace(/\.json$/, '-load.json'), JSON.stringify(loadTrace));
const timing = await page.evaluate(() => {
    const entry = (name) => performance.getEntriesByName(name)[0];
    const resources = performance.getEntriesByType('resource').map((r) => ({
        name: r.name.replace(location.origin, ''),
        start: r.startTime,
        end: r.responseEnd,
    }));
    const [nav] = performance.getEntriesByType('navigation');
    return {
        resources,
        ready: entry('marovel-ready').startTime,
        domInteractive: nav.domInteractive,
        responseEnd: nav.responseEnd,
        marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
    };
});
console.log(
    'first visit: response end %s ms, DOM interactive %s ms, ready %s ms',
    timing.responseEnd.toFixed(1),
    timing.domInteractive.toFixed(1),
    timing.ready.toFixed(1),
);
for (const r of timing.resources)
    console.log(`  ${r.name.padEnd(28)} ${r.start.toFixed(1).padStart(7)} -> ${r.end.toFixed(1).padStart(7)}`);
for (const [name, at] of timing.marks) console.log(`  mark ${name} ${at.toFixed(1)}`);
summarise(loadTrace, 'first visit');

// Inputs, each waited for to the end of its next frame.
await page.evaluate(() => {
    window.traceLog = [];
    new PerformanceObserver((list) => {
        for (const e of list.getEntries()) {
            if (e.name === 'input' || e.name === 'keydown') {
                window.traceLog.push({
                    name: e.name,
                    start: e.startTime,
                    processingStart: e.processingStart,
                    processingEnd: e.processingEnd,
                    duration: e.duration,
                });
            }
        }
    }).observe({ type: 'event', durationThreshold: 16, buffered: false });
});
await page.focus('#border');
await chromium.startTracing(page, { categories: CATEGORIES });
for (let i = 0; i < Number(count); i++) {
    const before = await page.evaluate(() => Number(document.documentElement.dataset.generation));
    await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
    await browser.waitFor((n) => Number(document.documentElement.dataset.generation) > n, before);
    // The next two frames, so that the table's paint is inside the trace.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}
const inputTrace = JSON.parse((await chromium.stopTracing()).toString());
if (keep) await writeFile(keep, JSON.stringify(inputTrace));
const events = await page.evaluate(() => window.traceLog);
console.log('event timing entries (over 16 ms only):');
for (const e of events) {
    console.log(
        `  ${e.name.padEnd(8)} queued ${(e.processingStart - e.start).toFixed(1)} handled ${(e.processingEnd - e.processingStart).toFixed(1)} to next paint ${e.duration}`,
    );
}
summarise(inputTrace, 'inputs');
await browser.close();
await server.stop();

// Per renderer main thread: the top-level tasks' time by the kind of work inside them.
function summarise(trace, what) {
    const all = trace.traceEvents || trace;
    const names = new Map();
    for (const e of all) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
    const threads = new Map();
    for (const e of all) {
        if (e.ph !== 'X' || !e.dur) continue;
        const thread = names.get(`${e.pid}:${e.tid}`) || '';
        if (!/CrRendererMain|DedicatedWorker|ServiceWorker/.test(thread)) continue;
        const key = `${thread} (pid ${e.pid})`;
        if (!threads.has(key)) threads.set(key, new Map());
        const by = threads.get(key);
        const name = e.name === 'EventDispatch' ? `EventDispatch ${e.args?.data?.type}` : e.name;
        by.set(name, (by.get(name) || 0) + e.dur / 1000);
    }
    console.log(`${what}: total duration of trace events by name (nested events are counted in their parents too), ms`);
    for (const [thread, by] of threads) {
        const rows = [...by]
            .filter(([, ms]) => ms >= 1)
            .sort((a, b) => b[1] - a[1])
            .slice(0, 25);
        console.log(`  ${thread}`);
        for (const [name, ms] of rows) console.log(`    ${name.padEnd(40)} ${ms.toFixed(1)}`);
    }
}
