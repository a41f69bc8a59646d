// Benchmark, not a test: in each browser, the time from a key to the frame showing the updated
// HTML and preview at 30 x 30 cells, html5, OKLab, automatic text colour; first load to
// interactive from the loopback server, and to the end of the frame that draws the first table.
// Figures go to docs/performance.md.
//   node tests/web/browser/bench.mjs <built site> [chromium|firefox ...]
// (the drivers from scripts/setup-checkers.sh; one browser at a time)
import { readFileSync, readdirSync } from 'node:fs';
import { serveSite, openBrowser } from './lib.mjs';

const [site, ...kinds] = process.argv.slice(2);
if (!site) throw new Error('usage: bench.mjs <built site> [chromium|firefox ...]');
const ROUNDS = 60;
const LOADS = 10;
const LINK = '#rows=30&cols=30&style=html5&interpolation=oklab&text-color=auto';

const quantile = (values, q) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const summary = (values) =>
    `median ${quantile(values, 0.5).toFixed(2)} ms, 90th percentile ${quantile(values, 0.9).toFixed(2)} ms`;

// CPU time (user and system, in ms) of this process's descendants, the browser's processes:
// the work an input costs, which the machine's other load does not stretch as it does the times.
function browserCpu() {
    const parents = new Map();
    const times = new Map();
    for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        try {
            const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parents.set(Number(name), Number(fields[1]));
            times.set(Number(name), Number(fields[11]) + Number(fields[12]));
        } catch {
            /* gone */
        }
    }
    const ours = (pid) => {
        for (let p = parents.get(pid); p; p = parents.get(p)) if (p === process.pid) return true;
        return false;
    };
    let ticks = 0;
    for (const [pid, t] of times) if (ours(pid)) ticks += t;
    return ticks * 10; // 100 ticks a second on Linux
}

// First load to interactive: navigation start to the page's 'marovel-ready' mark, in a browser
// of its own. The first load fetches everything; the later ones go through the service worker.
async function loadTimes(kind, origin, link, count = LOADS) {
    const browser = await openBrowser(kind);
    const { page } = browser;
    // And to the end of the frame that draws the first table (its rendering done).
    await browser.onNewDocument(() => {
        document.addEventListener(
            'marovel-shown',
            () =>
                requestAnimationFrame(() => {
                    const channel = new MessageChannel();
                    channel.port1.onmessage = () => performance.mark('marovel-drawn');
                    channel.port2.postMessage(null);
                }),
            { once: true },
        );
    });
    const loads = [];
    for (let i = 0; i < count; i++) {
        await page.goto('about:blank');
        await page.goto(`${origin}/${link}${link ? `&border=${i % 3}` : ''}`);
        await browser.waitFor(() => performance.getEntriesByName('marovel-drawn').length === 1);
        loads.push(
            await page.evaluate(() => ({
                ready: performance.getEntriesByName('marovel-ready')[0].startTime,
                drawn: performance.getEntriesByName('marovel-drawn')[0].startTime,
            })),
        );
    }
    await browser.close();
    return loads;
}

for (const kind of kinds.length ? kinds : ['chromium', 'firefox']) {
    const server = await serveSite(site);
    // The first browser started after a while pays for the system's cold caches (its files,
    // the fonts), which a person's running browser does not: one load in a browser of its own
    // first, not counted.
    await loadTimes(kind, server.origin, '', 1);
    // A first visit opens the plain address (5 x 5 cells); a shared link may ask for 30 x 30.
    for (const [what, link] of [
        ['no link', ''],
        ['the 30 x 30 link', LINK],
    ]) {
        const loads = await loadTimes(kind, server.origin, link);
        const ready = loads.map((l) => l.ready);
        const drawn = loads.map((l) => l.drawn);
        console.log(
            `${kind}: first load to interactive, ${what}: first ${ready[0].toFixed(1)} ms; later loads ${summary(ready.slice(1))}`,
        );
        console.log(
            `${kind}:   to the end of the frame that draws it: first ${drawn[0].toFixed(1)} ms; later loads ${summary(drawn.slice(1))}`,
        );
    }
    const browser = await openBrowser(kind);
    const { page } = browser;
    // No border: each key (0 to 1 and back) changes every cell's style.
    await page.goto(`${server.origin}/${LINK}&border=0`);
    await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
    // Input to output, as a person sees it: from the key's own time stamp (keydown; the input
    // event comes inside its handling) to (a) the page's handling done (the new HTML in the
    // text area, the preview given its table), (b) the end of the next frame's rendering on the
    // page's thread (style, layout and paint of the new text and, when the preview is in the
    // page's own document, of the preview: a task posted from requestAnimationFrame runs after
    // them) and (c) the preview's table laid out: the same frame when the preview is written in
    // place, else the frame after the preview document's load event. The browser's own Event
    // Timing entries (key to the next paint, reported from 16 ms) count the keys that missed a
    // frame.
    await page.evaluate(() => {
        window.benchLog = [];
        window.benchSlow = [];
        let pending = null;
        const frameEnd = (then) =>
            requestAnimationFrame(() => {
                const channel = new MessageChannel();
                channel.port1.onmessage = () => then(performance.now());
                channel.port2.postMessage(null);
            });
        const done = () => {
            if (pending && pending.shown && pending.preview) {
                window.benchLog.push(pending);
                pending = null;
            }
        };
        document.addEventListener(
            'keydown',
            (event) => {
                pending = { start: event.timeStamp };
            },
            true,
        );
        document.addEventListener('marovel-shown', () => {
            const entry = pending;
            if (!entry) return;
            entry.handled = performance.now();
            const preview = document.getElementById('preview');
            let inPlace = false;
            try {
                inPlace = preview.contentDocument !== null;
            } catch {
                /* another origin */
            }
            if (!inPlace)
                preview.addEventListener(
                    'load',
                    () =>
                        frameEnd((t) => {
                            entry.preview = t;
                            done();
                        }),
                    { once: true },
                );
            frameEnd((t) => {
                entry.shown = t;
                if (inPlace) entry.preview = t;
                done();
            });
        });
        new PerformanceObserver((list) => {
            for (const e of list.getEntries()) if (e.name === 'keydown') window.benchSlow.push(e.duration);
        }).observe({ type: 'event', durationThreshold: 16 });
    });
    await page.focus('#border');
    const cpuBefore = browserCpu();
    for (let i = 0; i < ROUNDS; i++) {
        await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
        await browser.waitFor((n) => window.benchLog.length === n, i + 1);
    }
    const cpuPerKey = (browserCpu() - cpuBefore) / ROUNDS;
    const log = await page.evaluate(() => window.benchLog);
    const htmlLength = await page.evaluate(() => document.getElementById('output').value.length);
    // Hard input: a full cell text box (65,536 characters) at 5 x 5 and at 30 x 30, and a
    // link of 100 KB opened in the page: the time to the shown table, and the longest the
    // page's own thread was held meanwhile (the gap between two timer ticks).
    const hard = await page.evaluate(async () => {
        const measured = (change) =>
            new Promise((resolve) => {
                let longest = 0,
                    last = performance.now(),
                    done = false;
                const tick = () => {
                    const now = performance.now();
                    longest = Math.max(longest, now - last);
                    last = now;
                    if (!done) setTimeout(tick, 0);
                };
                setTimeout(tick, 0);
                const start = performance.now();
                document.addEventListener(
                    'marovel-shown',
                    () => {
                        const shown = performance.now() - start;
                        setTimeout(() => {
                            done = true;
                            resolve({ shown, longest: Math.max(longest, performance.now() - last) });
                        }, 0);
                    },
                    { once: true },
                );
                change();
            });
        const typed = (cells, text) => () => {
            document.getElementById('rows').value = cells;
            document.getElementById('cols').value = cells;
            const field = document.getElementById('text');
            field.value = text;
            field.dispatchEvent(new Event('input', { bubbles: true }));
        };
        const full = '見本'.repeat(1 << 10) + 'x'.repeat((1 << 16) - (1 << 11));
        return {
            small: await measured(typed(5, full)),
            large: await measured(typed(30, full)),
            link: await measured(() => {
                location.hash = 'rows=2&text=' + 'z'.repeat(100 * 1024);
            }),
        };
    });
    const handled = log.map((e) => e.handled - e.start);
    const shown = log.map((e) => e.shown - e.start);
    const previewed = log.map((e) => e.preview - e.start);
    const slow = await page.evaluate(() => window.benchSlow);
    console.log(
        `${kind}: key to the page's handling done (${htmlLength} characters): ${summary(handled)} over ${log.length} keys`,
    );
    console.log(`${kind}: key to the end of the frame showing the new HTML: ${summary(shown)}`);
    console.log(`${kind}: key to the preview's table laid out: ${summary(previewed)}`);
    console.log(
        `${kind}: CPU time of the browser's processes per key, the driver's own requests included: ${cpuPerKey.toFixed(1)} ms`,
    );
    console.log(
        `${kind}: keys the browser saw take 16 ms or more to the next paint: ${slow.length} of ${log.length}` +
            (slow.length ? ` (median ${quantile(slow, 0.5)} ms)` : ''),
    );
    const line = ({ shown, longest }) =>
        `shown after ${shown.toFixed(0)} ms, page held at most ${longest.toFixed(0)} ms`;
    console.log(
        `${kind}: a 65,536-character cell text at 5 x 5: ${line(hard.small)}; at 30 x 30: ${line(hard.large)}; a 100 KB link: ${line(hard.link)}`,
    );
    if (browser.problems.length) console.log(`${kind}: problems: ${browser.problems.join('; ')}`);
    await browser.close();
    await server.stop();
}
