// The preview: the table drawn in a frame of its own, which runs no script and loads nothing.
// Owns the frame and its document (preview-safe.js decides what of the markup may reach it).
// Each new table is written into the frame's body in place, changing only what differs,
// instead of a new document each time: a step of one setting changes a few characters of
// 50,000, and Chromium spent more time laying out the whole table again, and navigating the
// frame, than the generator spent making it.

import { defang } from './preview-safe.js';

// Table elements, whose attributes and children are brought up to date in place; any other
// element in a cell text is replaced whole when it differs.
const KEPT = new Set(['TABLE', 'CAPTION', 'COLGROUP', 'COL', 'THEAD', 'TBODY', 'TFOOT', 'TR', 'TD', 'TH']);

function sameAttributes(target, source) {
    const names = source.getAttributeNames();
    for (const name of names) {
        const value = source.getAttribute(name);
        if (target.getAttribute(name) !== value) target.setAttribute(name, value);
    }
    if (target.attributes.length !== names.length) {
        for (const name of target.getAttributeNames()) if (!source.hasAttribute(name)) target.removeAttribute(name);
    }
}

// Makes target's children those of source (moving source's nodes where they differ), changing
// only what differs, so that a step of one setting leaves most of the table laid out as it was.
function morph(target, source) {
    let old = target.firstChild;
    for (let node = source.firstChild; node !== null;) {
        const next = node.nextSibling;
        if (
            old !== null &&
            old.nodeType === node.nodeType &&
            old.nodeName === node.nodeName &&
            (node.nodeType !== Node.ELEMENT_NODE
                ? old.data === node.data
                : KEPT.has(node.nodeName) || old.isEqualNode(node))
        ) {
            if (node.nodeType === Node.ELEMENT_NODE && KEPT.has(node.nodeName)) {
                sameAttributes(old, node);
                morph(old, node);
            }
            old = old.nextSibling;
        } else if (old !== null && old.nodeType === node.nodeType && node.nodeType === Node.TEXT_NODE) {
            old.data = node.data;
            old = old.nextSibling;
        } else {
            target.insertBefore(node, old);
        }
        node = next;
    }
    while (old !== null) {
        const next = old.nextSibling;
        old.remove();
        old = next;
    }
}

// Whether more than half of text differs from before, between their common start and end: a
// change of every cell (a corner, the border), which Chromium lays out sooner as a new table
// than as 900 changed cells.
function mostlyChanged(before, text) {
    const limit = Math.min(before.length, text.length);
    let start = 0;
    while (start < limit && before.charCodeAt(start) === text.charCodeAt(start)) start++;
    let end = 0;
    while (end < limit - start && before.charCodeAt(before.length - 1 - end) === text.charCodeAt(text.length - 1 - end))
        end++;
    return text.length - start - end > text.length / 2;
}

// The preview frame, its body rewritten in place for each table instead of a new document
// each time: no navigation, and the table is laid out in the same frame as the text area.
export function makePreview(frame) {
    const MARK = 'data-marovel-preview';
    let current = null; // the frame's document while it is the shell this page made
    let loading = false;
    let wanted = null; // the HTML to show
    let shown = null; // the HTML in current
    const parser = frame.ownerDocument.implementation.createHTMLDocument('');
    const shell = frame.getAttribute('srcdoc'); // the page's markup gives the frame its document
    const write = () => {
        if (current === null || frame.contentDocument !== current || wanted === shown) return;
        // Parsed as a body's content, as innerHTML would, in a document of its own that loads and
        // runs nothing, and stripped of all that points elsewhere before it reaches the frame.
        parser.body.innerHTML = wanted;
        defang(parser.body);
        // Written anew, or merged into what the frame shows.
        if (shown === null || mostlyChanged(shown, wanted)) current.body.replaceChildren(...parser.body.childNodes);
        else morph(current.body, parser.body);
        shown = wanted;
    };
    const reload = () => {
        loading = true;
        current = null;
        shown = null;
        frame.srcdoc = shell;
    };
    // The shell, loaded and not yet used: a new start, not a cell text's navigation.
    const isShell = (document) =>
        document !== null &&
        document.URL === 'about:srcdoc' &&
        document.readyState === 'complete' &&
        document.title === 'preview' &&
        !document.documentElement.hasAttribute(MARK);
    const adopt = (document) => {
        document.documentElement.setAttribute(MARK, '');
        // Nothing in the preview is to be followed or sent, whatever the markup left.
        for (const type of ['click', 'submit']) document.addEventListener(type, (event) => event.preventDefault());
        current = document;
        loading = false;
        write();
    };
    frame.addEventListener('load', () => {
        const document = frame.contentDocument;
        if (!document || document.URL === 'about:blank') return; // the frame's first, empty document
        if (loading && isShell(document)) {
            adopt(document);
        } else {
            // A cell text navigated the frame away or reloaded it (a meta refresh): the next
            // table starts it again from the shell; doing it at once could loop.
            current = null;
            loading = false;
        }
    });
    // The shell may have loaded before this script ran; else its load event is still to come.
    loading = true;
    if (isShell(frame.contentDocument)) adopt(frame.contentDocument);
    return {
        show(html) {
            wanted = html;
            if (current !== null && frame.contentDocument === current) write();
            else if (!loading) reload();
        },
    };
}
