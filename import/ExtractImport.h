#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace qz {

class UserInterface;

// The import stops at this error: rejected records and other errors together.
inline constexpr int kMaxImportErrors = 50000;

// The parts of the import window that an extract import writes while it runs. The import
// window implements it; every call comes on the user-interface thread, from inside
// ImportExtractFile.
class ImportLabels {
public:
    virtual ~ImportLabels() = default;

    // Label1, the file label: emptied, "Import Failed!" or "Import Complete.".
    virtual void setFileLabel(const QString& text) = 0;
    // Label2, the count label: progress per record and the totals at the end (may hold
    // two lines).
    virtual void setCountLabel(const QString& text) = 0;
    // Label3, the phase label (may hold two lines).
    virtual void setPhaseLabel(const QString& text) = 0;
    // The window's Cancel button; disabled when the load is over and the post-load steps begin.
    virtual void setCancelEnabled(bool enabled) = 0;
    // Repaints the window at once after a label change that starts a phase, without
    // handling input. The default does nothing.
    virtual void refresh() {}
};

// How the import runs; the defaults are what the program uses.
struct ExtractImportOptions {
    // Rejected records and other errors at which the import stops.
    int errorLimit = kMaxImportErrors;
    // Least time between two turns of the window system and two progress texts during the
    // load. 0 gives a turn after every line (and so a Cancel seen at the very next line).
    int eventIntervalMs = 40;
    // Records loaded between two commits of the load's transaction, and the least time
    // between two commits (a batch of commitEvery records waits for it; 0 commits at every
    // commitEvery records). A commit waits for the disk, so on a fast machine commits come
    // no more often than about once a second.
    int commitEvery = 5000;
    int commitIntervalMs = 1000;
    // Runs on the load's helper thread before it lays out the rows of a flush; what it throws
    // fails that step. Empty in the program: it lets a test make the step fail.
    std::function<void()> beforeLayOut;
};

// Elapsed time of one step of an import (the load, then each post-load step that ran).
struct ImportPhaseTime {
    QString name;
    qint64 msecs = 0;
};

// What a run did, for callers that want more than the labels (the window needs none of it).
struct ExtractImportResult {
    bool confirmed = false; // the user answered Yes
    bool completed = false; // every post-load step ran ("Import Complete.")
    bool cancelled = false; // stopped by Cancel during the load
    qint64 recordsRead = 0; // non-empty lines read, accepted or rejected
    qint64 errors = 0;      // rejected records plus errors outside a record
    double duplicates = 0;  // as counted by the duplicate marking
    QVector<ImportPhaseTime> phases;
};

// Loads the extract file at `path` into the signed-in population's master table and record
// tables (gPopType), replacing what was there, after asking the user to confirm; then
// rebuilds the server indexes, assigns sub-populations, handles duplicates, draws the
// sample and refills the filter pick lists. Progress goes to `labels`, messages to `ui`,
// the import log to "ImportError.txt" in the program folder. The window's Cancel sets
// G().gImportCancel to -1; it is seen at the next line. Runs to the end on the calling
// (user-interface) thread and reports every failure itself; never throws.
ExtractImportResult ImportExtractFile(UserInterface& ui, ImportLabels& labels, const QString& path,
                                      const ExtractImportOptions& options = {});

} // namespace qz
