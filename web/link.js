// The link: the settings in the address bar's fragment, so that a bookmark or a shared address
// opens the same table. Owns location.hash and the page's history entry. A link is read once,
// whole, by the generator's own reader; the page's settings go back into the address a moment
// after they change. Settings of a link that the page has no control for are kept and written
// back with the rest.

// A longer link is not written to the address bar: browsers take a long URL slowly (about a
// second per megabyte in Chromium) or not at all, and nobody shares one that long.
const LINK_CHARACTERS = 1 << 18;
// The address bar follows the settings once typing pauses this long (ms): writing it at every
// key cost Chromium 5 to 23 ms of the key's frame.
const LINK_PAUSE = 300;

// Text that encodeURIComponent takes: a lone surrogate (which it refuses) becomes U+FFFD, as
// any UTF-8 encoder writes it.
export function wellFormed(value) {
    const s = String(value);
    if (typeof s.toWellFormed === 'function') return s.toWellFormed();
    return s.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
}

// Percent-encodes a name or value, keeping what needs no escape in a fragment readable.
function encodePart(value) {
    return encodeURIComponent(wellFormed(value)).replace(/%2C/g, ',').replace(/%3A/g, ':').replace(/%2F/g, '/');
}

// The fragment for [{ name, value }] (value null: a switch).
export function buildFragment(pairs) {
    return pairs
        .map(({ name, value }) => (value === null ? encodePart(name) : `${encodePart(name)}=${encodePart(value)}`))
        .join('&');
}

// readLink: the generator's reader; hasControl(name): whether the page shows that setting;
// onOpen({ settings, faults, kept }): a link was opened; onTooLong(length, most): the settings
// make a link too long for the address bar (length 0: no longer).
export function makeLink({ readLink, hasControl, onOpen, onTooLong }) {
    let kept = []; // [name, value] of the opened link that no control shows
    let pending = null; // the address the settings ask for, not yet written
    let timer = null;

    const flush = () => {
        clearTimeout(timer);
        timer = null;
        const url = pending;
        pending = null;
        if (url === null) return;
        try {
            history.replaceState(history.state, '', url);
        } catch (error) {
            // A link longer than the browser keeps: the page goes on without it; the settings are
            // all still in the controls.
            console.warn('marovel: the link is too long for the address bar', error);
        }
    };
    const open = (fragment) => {
        pending = null; // a link typed or opened now wins over one not yet written
        const { settings, faults } = readLink(fragment);
        kept = settings.filter(([name]) => !hasControl(name));
        onOpen({ settings, faults, kept });
    };
    window.addEventListener('hashchange', () => open(location.hash.slice(1)));
    // The latest settings reach the address before the page goes (a reload or a bookmark).
    window.addEventListener('pagehide', flush);

    return {
        open: () => open(location.hash.slice(1)),
        // The fragment of the page's settings, with what the link kept.
        fragment: (pairs) => buildFragment([...pairs, ...kept.map(([name, value]) => ({ name, value }))]),
        // Writes fragment to the address bar when typing pauses (and before the page goes).
        write(fragment) {
            const tooLong = fragment.length > LINK_CHARACTERS;
            onTooLong(tooLong ? fragment.length : 0, LINK_CHARACTERS);
            pending = location.pathname + location.search + (fragment && !tooLong ? '#' + fragment : '');
            clearTimeout(timer);
            timer = setTimeout(flush, LINK_PAUSE);
        },
        // The whole address of fragment, to share.
        url: (fragment) => location.origin + location.pathname + location.search + (fragment ? '#' + fragment : ''),
        // Back to no settings at all: the defaults, and an address without a fragment.
        clear() {
            kept = [];
            pending = location.pathname + location.search;
            flush();
        },
    };
}
