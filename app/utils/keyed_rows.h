#pragma once

#include <QAbstractListModel>
#include <QList>

// Replaces a list model's rows with a new list keyed by id: the unchanged run at each end stays,
// the middle is removed and inserted, and kept rows whose record changed report dataChanged as
// runs. A model that uses it declares `friend struct KeyedRows;`.
struct KeyedRows {
    template<class Model, class T, class KeyOf, class Same>
    static void sync(Model &model, QList<T> &rows, const QList<T> &next, KeyOf keyOf, Same same)
    {
        qsizetype head = 0;
        while (head < rows.size() && head < next.size() && keyOf(rows[head]) == keyOf(next[head]))
            ++head;
        qsizetype tail = 0;
        while (tail < rows.size() - head && tail < next.size() - head
               && keyOf(rows[rows.size() - 1 - tail]) == keyOf(next[next.size() - 1 - tail]))
            ++tail;
        const qsizetype oldMiddle = rows.size() - head - tail;
        const qsizetype newMiddle = next.size() - head - tail;
        if (oldMiddle > 0) {
            model.beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
            rows.remove(head, oldMiddle);
            model.endRemoveRows();
        }
        if (newMiddle > 0) {
            model.beginInsertRows({}, int(head), int(head + newMiddle - 1));
            for (qsizetype i = 0; i < newMiddle; ++i)
                rows.insert(head + i, next[head + i]);
            model.endInsertRows();
        }
        qsizetype runStart = -1;
        for (qsizetype i = 0; i <= rows.size(); ++i) {
            const bool differs = i < rows.size() && !same(rows[i], next[i]);
            if (differs) {
                rows[i] = next[i];
                if (runStart < 0)
                    runStart = i;
            } else if (runStart >= 0) {
                emit model.dataChanged(model.index(int(runStart), 0), model.index(int(i - 1), 0));
                runStart = -1;
            }
        }
    }
};
