// Hands a chosen menu entry back on the next turn, so that the entry's
// action runs after the touch that chose it has been handled.
WorkerScript.onMessage = function(message) {
    WorkerScript.sendMessage({
        name: message.name,
        pageTitle: message.pageTitle,
        pageMenuTitle: message.pageMenuTitle,
        page: message.page,
        form: message.form,
        sourceF: message.source,
        back: message.back,
        param: message.param,
        isSyncVisible: message.isSyncVisible,
        isTestHwVisible: message.isTestHwVisible,
        isSettingsVisible: message.isSettingsVisible,
        isSyncSelected: message.isSyncSelected,
        isTestHwSelected: message.isTestHwSelected,
        isSettingsSelected: message.isSettingsSelected
    })
}
