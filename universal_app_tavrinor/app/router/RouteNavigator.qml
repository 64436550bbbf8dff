import QtQuick
import QtQuick.Controls
import Tavrinor

// One navigator: a stack showing the items its source lists for it (the
// router's, or the panel navigator's). Items that stay keep their state;
// pages appear at once unless their route asks for the toolkit's transition.
// A page that cannot be built shows the router's error page. When the source
// names a popped item (its `popped(key)` signal, after the change), the page
// hears `popped()` before it goes.
StackView {
    id: navigator

    required property var source
    required property string navigatorKey
    // Given to the pages of sources that name no scope of their own.
    property var routeScope: null
    property var shown: []
    // What the last change let go (a pop names one of them right after it).
    property var released: []

    function sync() {
        const wanted = source.items(navigatorKey)
        let keep = 0
        while (keep < shown.length && keep < wanted.length && shown[keep].key === wanted[keep].key)
            keep++
        const leaving = shown.slice(keep)
        if (leaving.length > 0) {
            if (keep === 0)
                navigator.clear(StackView.Immediate)
            else
                navigator.pop(shown[keep - 1].item, StackView.Immediate)
            leaving.forEach(entry => PageFactory.release(entry.item))
        }
        released = leaving
        const now = shown.slice(0, keep)
        for (let i = keep; i < wanted.length; i++) {
            const properties = Object.assign({}, wanted[i].properties)
            if (properties.routeScope === undefined)
                properties.routeScope = navigator.routeScope
            const item = PageFactory.createPage(wanted[i].type, properties, navigator)
            if (!item)
                continue
            const animated = i === wanted.length - 1 && wanted[i].animated && now.length > 0
            navigator.push(item, {}, animated ? StackView.PushTransition : StackView.Immediate)
            now.push({ key: wanted[i].key, item: item })
        }
        shown = now
    }

    Connections {
        target: navigator.source
        // A navigator being torn down (its frame released) may still hear
        // the source; its context is gone by then.
        function onItemsChanged() {
            if (navigator)
                navigator.sync()
        }
    }

    Connections {
        target: navigator.source
        ignoreUnknownSignals: true  // sources without pops
        function onPopped(key) {
            if (!navigator)
                return
            const entry = navigator.released.find(e => e.key === key)
            if (entry && entry.item && entry.item.popped)
                entry.item.popped()
        }
    }

    Component.onCompleted: sync()
    Component.onDestruction: shown.forEach(entry => PageFactory.release(entry.item))
}
