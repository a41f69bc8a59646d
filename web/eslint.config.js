// ESLint for the web edition (web/) and its tests (tests/web/), run by scripts/check-js.sh.
// The file patterns hold whether ESLint counts them from web/ or from the repository's root.
import js from '@eslint/js';
import globals from 'globals';

export default [
    { ignores: ['**/node_modules/', '**/wasm/'] },
    js.configs.recommended,
    {
        files: ['**/*.js', '**/*.mjs'],
        languageOptions: { ecmaVersion: 'latest', sourceType: 'module' },
        linterOptions: { reportUnusedDisableDirectives: 'error' },
    },
    // The page's modules run in a window.
    {
        files: ['**/*.js'],
        ignores: ['**/sw.js', '**/generator-worker.js', '**/eslint.config.js'],
        languageOptions: { globals: globals.browser },
    },
    // The generator's worker and the service worker have no window.
    {
        files: ['**/sw.js'],
        languageOptions: { globals: globals.serviceworker },
    },
    {
        files: ['**/generator-worker.js'],
        languageOptions: { globals: globals.worker },
    },
    // The tests and this file run under Node.
    { files: ['**/*.mjs', '**/eslint.config.js'], languageOptions: { globals: globals.node } },
    // The browser tests hand functions to the page (page.evaluate), which run there.
    { files: ['**/browser/*.mjs'], languageOptions: { globals: globals.browser } },
];
