/*
 * Sets an application-wide wait cursor on construction and restores it on destruction.
 */
#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

// Only a QGuiApplication has cursors, so under a plain QCoreApplication, or with no application,
// both ends do nothing.
BusyCursor::BusyCursor() : m_active(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_active)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}
