#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace qz {

// The review mark of one data element on a worksheet.
enum class ElementMark { None, Pass, Fail };

// One sampled job seeker of tblsample1 as its worksheet shows it, found by its SSN and
// OBS. The OBS is a number; an empty or non-numeric OBS finds no record.
class WorksheetRecord {
public:
    // Reads the record. False with the database's text when the read fails; true with
    // found() false when no record matches.
    bool load(const QString& obs, const QString& ssn, QString* error);

    bool found() const { return m_found; }
    QString obs() const { return m_obs; }
    QString ssn() const { return m_ssn; }
    QString office() const { return m_office; }
    QString caseMgr() const { return m_caseMgr; }
    // The 77 reported values and the stored marks (as read, or as stored after the last
    // save), in the order of the data elements.
    const QVector<QVariant>& values() const { return m_values; }
    const QVector<ElementMark>& marks() const { return m_marks; }

    // An element has a reported value when it is neither Null nor empty text.
    static bool hasValue(const QVariant& value);
    // True when every element with a reported value is marked passed or failed (a record
    // without any reported value is complete).
    static bool reviewComplete(const QVector<QVariant>& values, const QVector<ElementMark>& marks);

    // Writes the marks (0 passed, 1 failed, Null for neither) of the elements whose mark in
    // `marks` differs from marks(), the marks as read or last saved, into every record with
    // this SSN and OBS; the other elements keep what is stored, marks another workstation
    // may have saved meanwhile (the same element: the last save wins). Then sets the
    // review-complete mark chk ('Yes', or the text 'NULL' while incomplete) from the marks
    // now stored, and marks() becomes them. One transaction: a failure leaves the record as
    // it was. False with a message when the record was not loaded, has gone, or the
    // database refuses.
    bool save(const QVector<ElementMark>& marks, QString* error);

private:
    bool m_found = false;
    QVariant m_obsKey;
    QString m_obs;
    QString m_ssn;
    QString m_office;
    QString m_caseMgr;
    QVector<QVariant> m_values;
    QVector<ElementMark> m_marks;
};

} // namespace qz
