#pragma once

#include <QSaveFile>
#include <QString>

namespace qz {

// A file a user keeps, written whole or not at all. The bytes go to a temporary file in
// the target's folder; commit() pushes the last buffered bytes out, checks that the write
// raised no error and that every byte reached the file, and only then puts the file in
// place of the target. On any failure the temporary file is removed and a file of the
// target's name stays exactly as it was. One object serves one write.
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Creates the temporary file. False with the system's reason in `*error` ("Read-only
    // file system", "Permission denied", ...), also when the target exists and may not be
    // written.
    bool open(QString* error);

    // Where the content goes: write to it directly or hand it to a stream writer.
    QIODevice* device() { return &m_file; }

    // The text of the error a write has met so far, or empty when there is none.
    QString writeError() const;

    // Puts the written file in place of the target. False with the reason in `*error`
    // when any write failed, a byte is missing or the file cannot be put in place; the
    // target is then untouched and no temporary file stays.
    bool commit(QString* error);

    // Drops what was written; the target stays as it was.
    void cancel();

private:
    // The reason the temporary file could not be made, as the system gives it.
    QString openError() const;

    QSaveFile m_file;
    bool m_open = false;
};

// Makes a write beyond the process's file-size limit fail with an error the writer sees,
// instead of the signal that would end the program without a word. Called once at start.
void IgnoreFileSizeSignal();

} // namespace qz
