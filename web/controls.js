// The form's controls as the generator's options: each option's text read from and written to
// its control(s). Defaults come from the options table the generator carries.
import { buildFragment } from './fragment.js';

const COLOUR = /^#[0-9a-fA-F]{6}$/;
const CORNERS = ['top-left', 'top-right', 'bottom-left', 'bottom-right'];
// Options whose empty box means "not written" rather than an empty value.
const OPTIONAL = new Set(['width', 'height', 'spacing', 'padding']);

function colourControl(code, picker) {
    return {
        elements: [code, picker],
        get: () => code.value,
        set(value) {
            code.value = value ?? '';
            if (COLOUR.test(code.value)) picker.value = code.value.toLowerCase();
        },
        follow(target) {
            if (target === picker) code.value = picker.value.toUpperCase();
            else if (COLOUR.test(code.value)) picker.value = code.value.toLowerCase();
        },
    };
}

function plainControl(element, optional) {
    const isCheckbox = element.type === 'checkbox';
    return {
        elements: [element],
        get() {
            if (isCheckbox) return element.checked ? null : undefined;
            if (optional && element.value === '') return undefined;
            return element.value;
        },
        set(value) {
            if (isCheckbox) element.checked = value !== undefined;
            else if (element.tagName === 'SELECT') element.value = String(value ?? '').toLowerCase();
            else element.value = value ?? '';
        },
        follow() {},
    };
}

// A number and its unit: "80%" is percent, "80" (or "80px") pixels.
function sizeControl(number, unit) {
    return {
        elements: [number, unit],
        get() {
            if (number.value === '') return undefined;
            return unit.value === '%' ? number.value + '%' : number.value;
        },
        set(value) {
            const match = /^\s*(.*?)\s*(%|px)?\s*$/i.exec(value ?? '');
            number.value = match[1];
            unit.value = value && !match[2] ? 'px' : (match[2] || '%').toLowerCase();
        },
        follow() {},
    };
}

// none (not written), auto, or a fixed #RRGGBB.
function textColourControl(mode, picker, code) {
    const showFixed = () => {
        const fixed = mode.value === 'fixed';
        picker.disabled = !fixed;
        code.disabled = !fixed;
    };
    return {
        elements: [mode, picker, code],
        get() {
            if (mode.value === 'none') return undefined;
            return mode.value === 'auto' ? 'auto' : code.value;
        },
        set(value) {
            const v = String(value ?? '').trim();
            if (v === '' || v.toLowerCase() === 'none') mode.value = 'none';
            else if (v.toLowerCase() === 'auto') mode.value = 'auto';
            else {
                mode.value = 'fixed';
                code.value = v;
                if (COLOUR.test(v)) picker.value = v.toLowerCase();
            }
            showFixed();
        },
        follow(target) {
            if (target === picker) code.value = picker.value.toUpperCase();
            else if (target === code && COLOUR.test(code.value)) picker.value = code.value.toLowerCase();
            showFixed();
        },
    };
}

export function makeControls(document, options) {
    const $ = (id) => document.getElementById(id);
    const controls = new Map();
    for (const corner of CORNERS) controls.set(corner, colourControl($(`${corner}-code`), $(`${corner}-picker`)));
    for (const name of [
        'rows',
        'cols',
        'text',
        'border',
        'spacing',
        'padding',
        'header',
        'style',
        'interpolation',
        'hue',
        'encoding',
        'cell-size',
    ]) {
        controls.set(name, plainControl($(name), OPTIONAL.has(name)));
    }
    controls.set('width', sizeControl($('width'), $('width-unit')));
    controls.set('height', sizeControl($('height'), $('height-unit')));
    controls.set('text-color', textColourControl($('text-color-mode'), $('text-color-picker'), $('text-color-code')));
    $('text-color-code').value = '#000000';

    // The generator's order (its --help order) and defaults; an option without a control is
    // never written.
    const known = options.filter((option) => controls.has(option.name));
    const defaults = new Map(known.map((option) => [option.name, option.isSwitch ? undefined : option.defaultText]));
    const isDefault = (name, value) => {
        const fallback = defaults.get(name);
        if (value === fallback) return true;
        return (
            typeof value === 'string' &&
            typeof fallback === 'string' &&
            COLOUR.test(value) &&
            value.toLowerCase() === fallback.toLowerCase()
        );
    };
    // The hue's box is offered only with OKLCH, the one mix it changes.
    const showHue = () => {
        const oklch = controls.get('interpolation').get() === 'oklch';
        $('hue').disabled = !oklch;
        return oklch;
    };
    const byElement = new Map();
    for (const [name, control] of controls)
        for (const element of control.elements) byElement.set(element, { name, control });

    return {
        // The fragment for what the controls hold: every setting that is not its default.
        fragment() {
            const pairs = [];
            // The hue's way round is a setting of OKLCH only; with another mix it is not written.
            const oklch = showHue();
            for (const option of known) {
                const value = controls.get(option.name).get();
                if (value === undefined || (option.name === 'hue' && !oklch)) continue;
                if (option.isSwitch) pairs.push({ name: option.name, value: null });
                else if (!isDefault(option.name, value)) pairs.push({ name: option.name, value });
            }
            return buildFragment(pairs);
        },
        // Every control, or those of names, back to the default.
        reset(names) {
            for (const option of known) {
                if (!names || names.includes(option.name)) controls.get(option.name).set(defaults.get(option.name));
            }
            showHue();
        },
        has: (name) => controls.has(name),
        set(name, value) {
            const control = controls.get(name);
            if (control) control.set(value === null ? null : value);
            showHue();
        },
        // Keeps a control's partners in step after target changed (a picker and its code).
        follow(target) {
            byElement.get(target)?.control.follow(target);
            showHue();
        },
        markInvalid(names) {
            for (const [name, control] of controls) {
                for (const element of control.elements) {
                    if (
                        element.type === 'color' ||
                        (element.tagName === 'SELECT' && element.dataset.option === undefined)
                    )
                        continue;
                    if (names.has(name)) element.setAttribute('aria-invalid', 'true');
                    else element.removeAttribute('aria-invalid');
                }
            }
        },
    };
}
