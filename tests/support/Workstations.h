#pragma once

// Two workstations of one database in one test process: each has its own program-wide
// values, its own connection (gConn) and its own workstation id; one of them is the
// program's at a time.
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Database.h"

#include <QString>

#include <gtest/gtest.h>

#include <utility>

namespace qz::test {

class Workstations {
public:
    enum Which { A = 0, B = 1 };

    // The program's values as they stand (a BackendSession's, connection open) become
    // workstation A with the id `a`; workstation B opens a connection of its own to the
    // same data source, with the same program folder and settings, and gets the id `b`.
    Workstations(UserInterface& ui, const QString& a, const QString& b)
    {
        G().gWSID = a;
        m_aside.programFolder = G().programFolder;
        m_aside.settings = G().settings;
        m_aside.gDsn = G().gDsn;
        use(B);
        QString error;
        if (OpenDb(ui, G().gDsn, &error))
            ADD_FAILURE() << "workstation B could not connect: " << error.toStdString();
        G().gWSID = b;
        use(A);
    }
    // Workstation A's values are the program's again, as its session left them.
    ~Workstations() { use(A); }
    Workstations(const Workstations&) = delete;
    Workstations& operator=(const Workstations&) = delete;

    // Makes `which` the workstation whose values (and connection) the program uses.
    void use(Which which)
    {
        if (which != m_current) {
            std::swap(G(), m_aside);
            m_current = which;
        }
    }

private:
    ProgramValues m_aside;
    Which m_current = A;
};

} // namespace qz::test
