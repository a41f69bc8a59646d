// The README's picture of the page: headless Chromium, English, one sample link.
//   node tests/web/browser/screenshot.mjs <built site> docs/web.png
import { serveSite, openBrowser } from './lib.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) throw new Error('usage: screenshot.mjs <built site> <png>');
const server = await serveSite(site);
const browser = await openBrowser('chromium', { languages: ['en-GB', 'en'] });
await browser.page.setViewportSize({ width: 1200, height: 860 });
await browser.page.goto(
    `${server.origin}/#rows=6&cols=10&header&text=%E8%A6%8B%E6%9C%AC&width=100%25&top-left=%23000000&bottom-right=%23FF8800&style=html5&interpolation=oklab&text-color=auto`,
);
await browser.waitFor(() => document.documentElement.dataset.ready === 'true');
// The preview is drawn once its frame holds the table.
await browser.page
    .frames()
    .find((frame) => frame !== browser.page.mainFrame())
    .waitForSelector('th');
await browser.page.screenshot({ path: out });
await browser.close();
await server.stop();
