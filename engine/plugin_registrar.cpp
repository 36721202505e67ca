#include "plugin_registrar.h"

#include <QDebug>

PluginRegistrar::PluginRegistrar(ChannelMessenger *messenger, QQmlEngine *qmlEngine)
    : m_messenger(messenger), m_qmlEngine(qmlEngine)
{
}

void PluginRegistrar::registerPlugin(const QString &name, const Plugin &plugin)
{
    if (m_names.contains(name)) {
        qDebug() << "[PluginRegistrar] plug-in registered twice:" << name;
        return;
    }
    m_names.append(name);
    if (plugin)
        plugin(*this);
}
