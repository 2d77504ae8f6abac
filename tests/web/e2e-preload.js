// Runs in the page before the page's own scripts (e2e.mjs, webkit_e2e.py): one function
// expression, called with { now, languages }. It stops the clock at now (milliseconds since
// the epoch), where the dice are seeded, and gives the browser the languages asked for.
(function (settings) {
    'use strict';
    if (typeof settings.now === 'number') {
        const RealDate = Date;
        const now = settings.now;
        const FrozenDate = function (...parts) {
            if (!new.target)
                return new RealDate(now).toString();
            return parts.length ? new RealDate(...parts) : new RealDate(now);
        };
        FrozenDate.prototype = RealDate.prototype;
        FrozenDate.now = () => now;
        FrozenDate.UTC = RealDate.UTC;
        FrozenDate.parse = RealDate.parse;
        globalThis.Date = FrozenDate;
    }
    if (Array.isArray(settings.languages)) {
        const languages = Object.freeze([...settings.languages]);
        Object.defineProperty(Navigator.prototype, 'languages',
                              { get: () => languages, configurable: true });
        Object.defineProperty(Navigator.prototype, 'language',
                              { get: () => languages[0], configurable: true });
    }
})
