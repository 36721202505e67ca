#include "channel_value_qt.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <limits>

namespace ChannelValueQt {

QVariant toVariant(const ChannelValue &value)
{
    if (const auto *b = value.get<bool>())
        return *b;
    if (const auto *i = value.get<std::int64_t>())
        return QVariant::fromValue<qint64>(*i);
    if (const auto *d = value.get<double>())
        return *d;
    if (const auto *s = value.get<std::string>())
        return QString::fromStdString(*s);
    if (const auto *bytes = value.get<ChannelValue::Bytes>())
        return QByteArray(reinterpret_cast<const char *>(bytes->data()), qsizetype(bytes->size()));
    if (const auto *list = value.get<ChannelValue::List>()) {
        QVariantList out;
        out.reserve(qsizetype(list->size()));
        for (const ChannelValue &v : *list)
            out.append(toVariant(v));
        return out;
    }
    if (const auto *map = value.get<ChannelValue::Map>()) {
        QVariantMap out;
        for (const auto &[k, v] : *map)
            out.insert(QString::fromStdString(k), toVariant(v));
        return out;
    }
    return {};
}

ChannelValue fromVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return std::int64_t(value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return double(u);
        return std::int64_t(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return ChannelValue::Bytes(b.begin(), b.end());
    }
    case QMetaType::QStringList: {
        ChannelValue::List out;
        for (const QString &s : value.toStringList())
            out.emplace_back(s.toStdString());
        return out;
    }
    case QMetaType::QVariantList: {
        ChannelValue::List out;
        for (const QVariant &v : value.toList())
            out.push_back(fromVariant(v));
        return out;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        ChannelValue::Map out;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.insert_or_assign(it.key().toStdString(), fromVariant(it.value()));
        return out;
    }
    default:
        return {};
    }
}

} // namespace ChannelValueQt
