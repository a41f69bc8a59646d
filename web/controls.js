// The form: one control per setting the page shows, built from the generator's description of
// its settings (ranges, defaults, choices, units and the rules between settings), so that no
// limit or default is written twice. Owns the form's elements; tells the rest only the settings
// they hold, as [{ name, value }] in the options table's order.

const COLOUR = /^#[0-9a-fA-F]{6}$/;
const CORNERS = ['top-left', 'top-right', 'bottom-left', 'bottom-right'];
const randomColour = () =>
    '#' +
    Array.from(crypto.getRandomValues(new Uint8Array(3)), (b) => b.toString(16).padStart(2, '0'))
        .join('')
        .toUpperCase();
// Texts of a unit's choice, by the unit the description names.
const UNIT_TEXTS = { px: 'pixels', '%': 'percent' };

// 'encoding' and 'utf-8' -> the text key 'encodingUtf8'.
const textKey = (...words) => words.join('-').replace(/-(.)/g, (whole, c) => c.toUpperCase());

function fillChoices(select, values, keyOf) {
    select.replaceChildren(
        ...values.map((value) => {
            const item = select.ownerDocument.createElement('option');
            item.value = value;
            item.dataset.text = keyOf(value);
            return item;
        }),
    );
}

// A box for any CSS colour beside a picker, which takes only #rrggbb: the picker shows what the
// generator makes of the box's colour (readColour, the options table's reader), and a pick
// writes #RRGGBB into the box.
function colourControl(code, picker, readColour) {
    const pickerValue = (text) => {
        if (!readColour) return COLOUR.test(text) ? text : null;
        return readColour(text).color ?? null;
    };
    const follow = (target) => {
        if (target === picker) code.value = picker.value.toUpperCase();
        else {
            const value = pickerValue(code.value);
            if (value) picker.value = value.toLowerCase();
        }
    };
    return {
        elements: [code, picker],
        get: () => code.value,
        set(value) {
            code.value = value ?? '';
            follow(code);
        },
        follow,
    };
}

function plainControl(element, option) {
    const isCheckbox = element.type === 'checkbox';
    if (element.type === 'number') {
        element.min = String(option.min);
        element.max = String(option.max);
    }
    if (element.tagName === 'SELECT') fillChoices(element, option.choices, (c) => textKey(option.name, c));
    // An empty box leaves the setting out when the setting has no default to fall back on.
    const optional = option.defaultText === '';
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

// A number and its unit: "80%" is percent, "80" or "80px" pixels.
function lengthControl(number, unit, option) {
    number.min = String(option.min);
    number.max = String(option.max);
    const units = option.unit.split(' ');
    fillChoices(unit, units, (u) => UNIT_TEXTS[u]);
    return {
        elements: [number, unit],
        get() {
            if (number.value === '') return undefined;
            return unit.value === 'px' ? number.value : number.value + unit.value;
        },
        set(value) {
            const match = /^\s*(.*?)\s*(%|px)?\s*$/i.exec(value ?? '');
            number.value = match[1];
            unit.value = (match[2] || units[0]).toLowerCase();
        },
        follow() {},
    };
}

// None (not written; only when the setting has no default), auto, or a fixed colour.
function textColourControl(mode, picker, code, option, readColour) {
    fillChoices(mode, [...(option.defaultText === '' ? ['none'] : []), 'auto', 'fixed'], (m) =>
        textKey('text-colour', m),
    );
    const colour = colourControl(code, picker, readColour);
    code.value = '#000000';
    colour.follow(code);
    const showFixed = () => {
        picker.disabled = code.disabled = mode.value !== 'fixed';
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
                colour.set(v);
            }
            showFixed();
        },
        follow(target) {
            if (target !== mode) colour.follow(target);
            showFixed();
        },
    };
}

function controlFor(document, option, readColour) {
    const element = document.querySelector(`[data-option="${option.name}"]`);
    if (!element) return null;
    if (option.kind === 'color')
        return colourControl(element, document.getElementById(element.dataset.picker), readColour);
    if (option.kind === 'length') return lengthControl(element, document.getElementById(element.dataset.unit), option);
    if (option.kind === 'text-color') {
        const [picker, code] = element.dataset.parts.split(' ').map((id) => document.getElementById(id));
        return textColourControl(element, picker, code, option, readColour);
    }
    return plainControl(element, option);
}

// readColour(text) -> { color: '#RRGGBB' } or { fault }: the generator's reader of colours.
export function makeControls(document, description, { readColour } = {}) {
    const controls = new Map();
    for (const option of description.options) {
        const control = controlFor(document, option, readColour);
        if (control) controls.set(option.name, { option, control });
    }
    const byElement = new Map();
    for (const entry of controls.values()) for (const element of entry.control.elements) byElement.set(element, entry);

    const defaultOf = (option) => (option.isSwitch ? undefined : option.defaultText);
    const isDefault = (option, value) => {
        const fallback = defaultOf(option);
        if (value === fallback) return true;
        return (
            typeof value === 'string' &&
            typeof fallback === 'string' &&
            COLOUR.test(value) &&
            value.toLowerCase() === fallback.toLowerCase()
        );
    };
    // A setting that a rule between settings turns off is offered disabled and never written,
    // as the generator would refuse it.
    const applies = (name) =>
        description.rules.every(
            (rule) => rule.option !== name || controls.get(rule.needs)?.control.get() === rule.value,
        );
    const showRules = () => {
        for (const rule of description.rules) {
            for (const element of controls.get(rule.option)?.control.elements ?? [])
                element.disabled = !applies(rule.option);
        }
    };
    const reset = () => {
        for (const { option, control } of controls.values()) control.set(defaultOf(option));
    };
    reset();
    showRules();

    return {
        has: (name) => controls.has(name),
        value: (name) => controls.get(name)?.control.get(),
        // Every setting whose value is not its default, in the table's order.
        pairs() {
            const pairs = [];
            for (const { option, control } of controls.values()) {
                const value = control.get();
                if (value === undefined || !applies(option.name)) continue;
                if (option.isSwitch) pairs.push({ name: option.name, value: null });
                else if (!isDefault(option, value)) pairs.push({ name: option.name, value });
            }
            return pairs;
        },
        // Every control at its default, then the settings given ([[name, value]], as the
        // generator read them from a link).
        setAll(settings) {
            reset();
            for (const [name, value] of settings) controls.get(name)?.control.set(value);
            showRules();
        },
        // Keeps a control's partners in step after target changed (a picker and its code).
        follow(target) {
            byElement.get(target)?.control.follow(target);
            showRules();
        },
        // Marks each setting of `faults` (name -> one line saying what is wrong) on its own field,
        // with the line beside it, read out politely once; clears the others.
        markInvalid(faults) {
            for (const [name, { control }] of controls) {
                const text = faults.get(name);
                for (const element of control.elements) {
                    if (element.type === 'color' || (element.tagName === 'SELECT' && !element.dataset.option)) continue;
                    if (text) element.setAttribute('aria-invalid', 'true');
                    else element.removeAttribute('aria-invalid');
                }
                const field = control.elements[0].closest('.field');
                let line = field.querySelector('.field-error');
                if (!text) {
                    line?.remove();
                    continue;
                }
                if (!line) {
                    line = document.createElement('p');
                    line.className = 'field-error';
                    line.id = `${name}-error`;
                    line.setAttribute('aria-live', 'polite');
                    field.append(line);
                    control.elements[0].setAttribute('aria-describedby', line.id);
                }
                if (line.textContent !== text) line.textContent = text;
            }
        },
        // The corner colours moved round: 'turn' a quarter clockwise, 'mirror' left for right,
        // 'flip' top for bottom; or 'random' new ones.
        moveCorners(how) {
            const corner = (name) => controls.get(name).control;
            const [tl, tr, bl, br] = CORNERS.map((name) => corner(name).get());
            const next = {
                turn: [bl, tl, br, tr],
                mirror: [tr, tl, br, bl],
                flip: [bl, br, tl, tr],
                random: CORNERS.map(randomColour),
            }[how];
            CORNERS.forEach((name, i) => corner(name).set(next[i]));
        },
        // The HTML's size, roughly, for choosing where to make the table: the cells times their
        // text (three bytes a character at most) and their markup.
        estimatedBytes() {
            const number = (name) => Number.parseInt(controls.get(name)?.control.get(), 10) || 1;
            const text = controls.get('text')?.control.get() ?? '';
            return number('rows') * number('cols') * (3 * text.length + 200);
        },
    };
}
