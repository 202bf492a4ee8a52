import QtQuick 2.15
import QtTest 1.15

// The language of the user interface on the real main window: choosing a
// language changes the texts of the pages on screen at once (icon buttons,
// page title, footer), and the default language brings the source texts
// back.
TestCase {
    id: testCase
    name: "Language"
    // No "when: windowShown": a language change evaluates every binding of
    // the engine again, and a case started from the update of "when" would
    // find that binding in the middle of its own update.

    property var root: null
    property var window: null
    property var stack: null

    readonly property var english: ({ newRace: "New Race", recallRaces: "Recall Races", title: "SELECT AN OPTION",
                                      version: "Version " })

    // English as the language page sets it; with no language chosen at all
    // the main window would open on the language page.
    readonly property string englishLocale: "en_EN"

    function initTestCase() {
        testApplication.start()
        application.currentLanguage = englishLocale
        qmlWarnings.watch()
    }

    function init() {
        var component = Qt.createComponent("qrc:/main.qml")
        compare(component.status, Component.Ready, component.errorString())
        root = component.createObject(testCase)
        window = root.mainForm
        stack = window.stack
        window.requestActivate()
        tryVerify(function() { return window.active })
        tryVerify(function() { return stack.currentItem && stack.currentItem.entries.length > 0 })
        stack.currentItem.forceActiveFocus()
    }

    function cleanup() {
        application.currentLanguage = englishLocale
        window.close()
        root.destroy()
        root = null
        wait(0)
        compare(qmlWarnings.take(), [])
    }

    // The texts the main menu shows: its two icon buttons, its title and the
    // version footer.
    function compareShown(page, expected) {
        compare(findChild(page, "icon_NewRaceMenuForm").text, expected.newRace)
        compare(findChild(page, "icon_RecallRacesMenuForm").text, expected.recallRaces)
        compare(findChild(page, "title").text, expected.title)
        var version = page.versionText.text
        verify(version.indexOf(expected.version) === 0, version + " starts with " + expected.version)
    }

    // The item under parent whose text is the given one.
    function itemWithText(parent, text) {
        for (var i = 0; i < parent.children.length; ++i) {
            var child = parent.children[i]
            if (child.text === text && child.visible)
                return child
            var found = itemWithText(child, text)
            if (found)
                return found
        }
        return null
    }

    function test_main_menu_follows_the_language_data() {
        return [
            { tag: "German", language: "de_DE", newRace: "Neuer Wettkampf", recallRaces: "Wettkämpfe aufrufen",
              title: "OPTION WÄHLEN", version: "Version " },
            { tag: "Spanish", language: "es_ES", newRace: "Nueva carrera", recallRaces: "Recuperar carreras",
              title: "SELECCIONE UNA OPCIÓN", version: "Versión " },
            { tag: "Italian", language: "it_IT", newRace: "Nuova gara", recallRaces: "Richiama gare",
              title: "SELEZIONA UN'OPZIONE", version: "Versione " },
            { tag: "Chinese", language: "zh_CN", newRace: "新建比赛", recallRaces: "调出比赛", title: "选择选项",
              version: "版本 " }
        ]
    }
    function test_main_menu_follows_the_language(data) {
        var home = stack.currentItem
        compare(home.objectName, "initialPage")
        compareShown(home, english)

        application.currentLanguage = data.language
        compareShown(home, data)

        application.currentLanguage = englishLocale
        compareShown(home, english)
    }

    // A locale without a translation of its own, or none at all, shows the
    // source texts, also right after a translated language was shown.
    function test_untranslated_locale_shows_the_source_texts_data() {
        return [{ tag: "en_GB", language: "en_GB" }, { tag: "no language", language: "" },
                { tag: "French without its file", language: "fr_FR" }]
    }
    function test_untranslated_locale_shows_the_source_texts(data) {
        var home = stack.currentItem
        application.currentLanguage = "de_DE"
        compareShown(home, { newRace: "Neuer Wettkampf", recallRaces: "Wettkämpfe aufrufen", title: "OPTION WÄHLEN",
                             version: "Version " })
        application.currentLanguage = data.language
        compareShown(home, english)
    }

    // The way the operator does it: Settings, Language, Deutsch, Confirm; the
    // settings menu shown again speaks German.
    function test_language_page_changes_the_menu_below_it() {
        mouseClick(findChild(stack.currentItem, "iconSettings"))
        tryCompare(stack, "depth", 2)
        var settings = stack.currentItem
        tryVerify(function() { return settings.entries.length > 0 })
        mouseClick(findChild(settings, "icon_LanguageSettingsForm"))
        tryCompare(stack, "depth", 3)
        var languagePage = stack.currentItem
        compare(languagePage.formTitle, "Language Settings")

        var german = null
        tryVerify(function() { german = itemWithText(languagePage, "Deutsch"); return german !== null })
        verify(itemWithText(languagePage, "\u4e2d\u6587") !== null, "the built-in Chinese is offered")
        mouseClick(german)
        mouseClick(languagePage.btnConfirm)

        tryCompare(stack, "depth", 2)
        compare(stack.currentItem, settings)
        compare(application.currentLanguage, "de_DE")
        tryCompare(findChild(settings, "icon_LanguageSettingsForm"), "text", "Sprache")
        compare(findChild(settings, "icon_BrightnessForm").text, "Helligkeit")
        compare(settings.btnNext.text, "Weiter")

        // A menu built by script code translates its entries as well.
        settings.forceActiveFocus()
        for (var i = 0; i < settings.entries.length
                        && settings.entries[settings.currentEntry].name !== "HardwareConfigurationForm"; ++i)
            keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        tryCompare(stack, "depth", 3)
        var hardware = stack.currentItem
        tryVerify(function() { return hardware.entries.length === 4 })
        application.isTapHandlerEnabled = false
        hardware.reloadMenu()
        compare(findChild(hardware, "icon_TapHandlerEnabled").text, "Berührungspunkt anzeigen: Nein")

        keyClick(Qt.Key_Menu)
        compare(stack.depth, 1)
        compareShown(stack.currentItem, { newRace: "Neuer Wettkampf", recallRaces: "Wettkämpfe aufrufen",
                                          title: "OPTION WÄHLEN", version: "Version " })
    }
}
