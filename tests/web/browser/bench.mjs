// Benchmark, not a test: in each browser, the time from an input event to the updated HTML
// and preview at 30 x 30 cells, html5, OKLab, automatic text colour; and first load to
// interactive from the loopback server. Figures go to docs/performance.md.
//   node tests/web/browser/bench.mjs <built site> [chromium|firefox ...]
// (the drivers from scripts/setup-checkers.sh; one browser at a time)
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
const summary = (values) => `median ${quantile(values, 0.5).toFixed(2)} ms, 90th percentile ${quantile(values, 0.9).toFixed(2)} ms`;

for (const kind of kinds.length ? kinds : ['chromium', 'firefox']) {
    const server = await serveSite(site);
    const browser = await openBrowser(kind);
    const { page } = browser;
    // First load to interactive: navigation start to the page's 'marovel-ready' mark. The
    // first load fetches everything; the later ones go through the service worker.
    const loads = [];
    for (let i = 0; i < LOADS; i++) {
        await page.goto('about:blank');
        await page.goto(`${server.origin}/${LINK}&border=${i % 3}`);
        await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
        loads.push(await page.evaluate(() => performance.getEntriesByName('marovel-ready')[0].startTime));
    }
    // Input to output: the input event's own time stamp to (a) the end of the page's handling
    // (the worker's table in the text area and the preview's source) and (b) the preview frame's load event.
    await page.evaluate(() => {
        window.benchLog = [];
        let pending = null;
        document.getElementById('settings').addEventListener('input', (event) => { pending = { start: event.timeStamp }; }, true);
        document.addEventListener('marovel-shown', () => { if (pending) pending.handled = performance.now(); });
        document.getElementById('preview').addEventListener('load', () => {
            if (pending && pending.handled) { pending.loaded = performance.now(); window.benchLog.push(pending); pending = null; }
        });
    });
    await page.focus('#border');
    for (let i = 0; i < ROUNDS; i++) {
        await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
        await browser.waitFor((n) => window.benchLog.length === n, i + 1);
    }
    const log = await page.evaluate(() => window.benchLog);
    const htmlLength = await page.evaluate(() => document.getElementById('output').value.length);
    // Hard input: a full cell text box (65,536 characters) at 5 x 5 and at 30 x 30, and a
    // link of 100 KB opened in the page: the time to the shown table, and the longest the
    // page's own thread was held meanwhile (the gap between two timer ticks).
    const hard = await page.evaluate(async () => {
        const measured = (change) => new Promise((resolve) => {
            let longest = 0, last = performance.now(), done = false;
            const tick = () => {
                const now = performance.now();
                longest = Math.max(longest, now - last);
                last = now;
                if (!done) setTimeout(tick, 0);
            };
            setTimeout(tick, 0);
            const start = performance.now();
            document.addEventListener('marovel-shown', () => {
                const shown = performance.now() - start;
                setTimeout(() => { done = true; resolve({ shown, longest: Math.max(longest, performance.now() - last) }); }, 0);
            }, { once: true });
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
            link: await measured(() => { location.hash = 'rows=2&text=' + 'z'.repeat(100 * 1024); }),
        };
    });
    const handled = log.map((e) => e.handled - e.start);
    const loaded = log.map((e) => e.loaded - e.start);
    console.log(`${kind}: first load to interactive: first ${loads[0].toFixed(1)} ms; later loads ${summary(loads.slice(1))}`);
    console.log(`${kind}: input to HTML and preview source set (${htmlLength} characters): ${summary(handled)} over ${log.length} inputs`);
    console.log(`${kind}: input to the preview's load event: ${summary(loaded)}`);
    const line = ({ shown, longest }) => `shown after ${shown.toFixed(0)} ms, page held at most ${longest.toFixed(0)} ms`;
    console.log(`${kind}: a 65,536-character cell text at 5 x 5: ${line(hard.small)}; at 30 x 30: ${line(hard.large)}; a 100 KB link: ${line(hard.link)}`);
    if (browser.problems.length) console.log(`${kind}: problems: ${browser.problems.join('; ')}`);
    await browser.close();
    await server.stop();
}
