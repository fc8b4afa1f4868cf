#pragma once

// Driving windows built offscreen as a user would: their controls by name, the events
// that follow an action, and in item views double clicks and scrolling that makes a paged
// model read further pages.
#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVector>

#include <functional>

#include <gtest/gtest.h>

namespace qz::test {

// The child control of `window` named `name`; a window or control that is not there fails
// the test (and gives nullptr).
template <typename T>
T* Control(QWidget* window, const QString& name)
{
    T* c = window ? window->findChild<T*>(name) : nullptr;
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Lets queued events and deferred deletions run. Windows closed before go first, so that
// nothing they queued (such as a start deferred to the event loop) runs once they are
// closed; then the queued events, the deletions those brought, and what the deletions
// queued in turn.
inline void Settle()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Does `action` as the running program does what the user does: from its event loop, which
// waits for the user again once the action is over. What the program keeps for the length
// of one action (a notice said once) ends there.
inline void AsUser(const std::function<void()>& action)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        action();
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

// A double click with the left button on the cell of `index`.
inline void DoubleClickCell(QAbstractItemView* view, const QModelIndex& index)
{
    QWidget* vp = view->viewport();
    const QPoint at = view->visualRect(index).center();
    const QPointF local(at), global(vp->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release2(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &press);
    QApplication::sendEvent(vp, &release);
    QApplication::sendEvent(vp, &dbl);
    QApplication::sendEvent(vp, &release2);
    QApplication::processEvents();
}

// Scrolls the view to its last row again and again until no further row comes; the row
// counts seen after each scroll that brought rows.
inline QVector<int> ScrollToTheEnd(QAbstractItemView* view)
{
    QVector<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int before = view->model()->rowCount();
        QApplication::processEvents();
        QScrollBar* bar = view->verticalScrollBar();
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        const int after = view->model()->rowCount();
        if (after == before)
            break;
        seen << after;
    }
    return seen;
}

// The display texts of one column, every row.
inline QStringList ColumnTexts(const QAbstractItemModel* model, int column)
{
    QStringList values;
    for (int r = 0; r < model->rowCount(); ++r)
        values << model->index(r, column).data().toString();
    return values;
}

// The column of a paged model whose field is `field` (any case), or -1.
template <class Model>
int FieldColumn(const Model* model, const QString& field)
{
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->fieldName(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace qz::test
