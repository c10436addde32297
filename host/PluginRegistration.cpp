#include "PluginRegistration.h"

#include "WindowFrame.h"

namespace host {

namespace {

// Plug-ins whose services the application reaches through Qt itself on this platform
// (network information, OAuth, text-to-speech, PDF, desktop services): registering them
// only names them to the engine.
void RegisterWithoutNativeSide(PluginRegistrar*) {}

void RegisterWindowFrame(PluginRegistrar* registrar) {
    WindowFrame::instance().RegisterWithRegistrar(registrar);
}

} // namespace

const std::vector<PluginEntry>& HostPlugins() {
    static const std::vector<PluginEntry> plugins = {
        {"WindowFramePlugin", &RegisterWindowFrame},
        {"ConnectivityPlugin", &RegisterWithoutNativeSide},
        {"OAuthWebViewPlugin", &RegisterWithoutNativeSide},
        {"AnalyticsCorePlugin", &RegisterWithoutNativeSide},
        {"LocalizationPlugin", &RegisterWithoutNativeSide},
        {"TextToSpeechPlugin", &RegisterWithoutNativeSide},
        {"PdfRendererPlugin", &RegisterWithoutNativeSide},
        {"UrlLauncherPlugin", &RegisterWithoutNativeSide},
    };
    return plugins;
}

void RegisterPluginsWithEngine(Engine& engine) {
    for (const PluginEntry& plugin : HostPlugins())
        plugin.registerWithRegistrar(engine.GetRegistrarForPlugin(plugin.name));
}

} // namespace host
