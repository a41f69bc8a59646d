// Lighthouse (pinned in package.json) on the default page in Debian's Chromium, as a phone and as
// a desktop: accessibility, best practices and SEO at 100, and no layout shift to speak of
// (CLS, the page moving under the reader while it loads). Its timings are the benchmark's, not
// this test's: a loaded machine is slow, not wrong.
//   node --test lighthouse.test.mjs  (with MAROVEL_SITE=<built site>)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { serveSite, modulesDir } from './lib.mjs';

const site = process.env.MAROVEL_SITE;
if (!site) throw new Error('MAROVEL_SITE must name the built site');
const cli = path.join(modulesDir, 'lighthouse/cli/index.js');
let server, folder;

before(async () => {
    server = await serveSite(site);
    folder = await mkdtemp(path.join(tmpdir(), 'marovel-lighthouse-'));
});

after(async () => {
    await server?.stop();
    if (folder) await rm(folder, { recursive: true, force: true });
});

async function audit(formFactor) {
    const report = path.join(folder, `${formFactor}.json`);
    await promisify(execFile)(
        process.execPath,
        [
            cli,
            `${server.origin}/`,
            '--quiet',
            '--output=json',
            `--output-path=${report}`,
            '--only-categories=performance,accessibility,best-practices,seo',
            '--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage',
            ...(formFactor === 'desktop' ? ['--preset=desktop'] : []),
        ],
        { env: { ...process.env, CHROME_PATH: '/usr/bin/chromium' }, maxBuffer: 1 << 26 },
    );
    return JSON.parse(await readFile(report, 'utf8'));
}

for (const formFactor of ['mobile', 'desktop']) {
    test(`Lighthouse, ${formFactor}: accessibility, best practices, SEO and layout shift`, async () => {
        const result = await audit(formFactor);
        const failing = (category) =>
            result.categories[category].auditRefs
                .map((ref) => result.audits[ref.id])
                .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative')
                .map((a) => `${a.id}: ${a.title}`);
        for (const category of ['accessibility', 'best-practices', 'seo']) {
            assert.equal(result.categories[category].score, 1, `${category}: ${failing(category).join('; ')}`);
        }
        const shift = result.audits['cumulative-layout-shift'].numericValue;
        assert.ok(shift <= 0.02, `CLS ${shift}`);
    });
}
