#pragma once
// Realistic extract files for the import benchmark, from a fixed seed: job seekers
// (population 1) with veterans, transitioning service members, repeated SSNs, service dates
// around the registration, wages and employer lists, office names with apostrophes,
// semicolons, SQL text and Latin-1 letters; or job openings (population 2). About one
// record in a hundred breaks a rule the import rejects (no SSN, no registration date, a
// staff-assisted service more than four quarters after registration, a gender that is no
// number, a field too many, a NAICS or SOC code outside the lists). Lines end in CR LF.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <cstdint>
#include <random>
#include <vector>

namespace qz::bench {

class ExtractGenerator {
public:
    ExtractGenerator(int population, std::uint64_t seed = 20040115) : m_population(population), m_random(seed) {}

    // Writes `records` lines to `path`; false when the file cannot be written.
    bool write(const QString& path, std::int64_t records)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QByteArray buffer;
        buffer.reserve(1 << 20);
        for (std::int64_t i = 1; i <= records; ++i) {
            buffer += m_population == 1 ? jobSeeker(i) : jobOpening(i);
            buffer += "\r\n";
            if (buffer.size() > (1 << 20) - 8192) {
                if (file.write(buffer) != buffer.size())
                    return false;
                buffer.clear();
            }
        }
        return file.write(buffer) == buffer.size() && file.flush();
    }

    // One line (without its end) of record `obs`.
    QByteArray jobSeeker(std::int64_t obs)
    {
        const int breakRule = chance(0.01) ? pick(5) : -1;
        std::vector<QByteArray> f(81);
        f[0] = QByteArray::number(obs);
        f[1] = ssn();
        const QDate registered = QDate(2003, 1, 1).addDays(pick(730));
        const QDate birth = registered.addDays(-365 * (16 + pick(60)) - pick(365));
        f[2] = ymd(birth);
        f[3] = chance(0.03) ? QByteArray() : QByteArray::number(1 + pick(2));
        f[4] = ymd(registered);
        f[5] = QByteArray::number(chance(0.8) ? 0 : 1 + pick(2));
        f[6] = chance(0.9) ? QByteArray() : QByteArray::number(1 + pick(2));
        for (int k = 7; k <= 13; ++k)
            f[k] = QByteArray::number(chance(k == 11 ? 0.6 : 0.12) ? 1 : 0);
        f[14] = chance(0.1) ? QByteArray() : QByteArray::number(1 + pick(2));
        const bool transitioning = chance(0.02);
        const bool veteran = transitioning || chance(0.12);
        f[15] = veteran && !transitioning ? QByteArray::number(1 + pick(2)) : QByteArray("0");
        f[16] = veteran && chance(0.3) ? QByteArray("1") : QByteArray("0");
        f[17] = veteran && chance(0.2) ? QByteArray::number(1 + pick(2)) : QByteArray("0");
        f[18] = veteran && chance(0.1) ? QByteArray("1") : QByteArray("0");
        f[19] = veteran && chance(0.05) ? QByteArray("2") : QByteArray("0");
        f[20] = transitioning ? QByteArray("2") : (chance(0.5) ? QByteArray() : QByteArray("0"));
        f[21] = QByteArray::number(pick(3));
        f[22] = QByteArray::number(pick(3));
        f[23] = QByteArray::number(pick(3));
        f[24] = QByteArray::number(8 + pick(9));
        f[25] = QByteArray::number(chance(0.5) ? 12 : 88);
        f[26] = QByteArray::number(pick(2));
        f[27] = QByteArray::number(pick(3));
        for (int k = 28; k <= 30; ++k)
            f[k] = QByteArray::number(chance(0.05) ? 1 : 0);
        for (int triple = 0; triple < 13; ++triple) {
            for (int who = 0; who < 3; ++who) {
                const bool given = chance(triple == 0 ? 0.6 : 0.15) && (who == 0 || veteran);
                f[31 + triple * 3 + who] = given ? ymd(registered.addDays(pick(200))) : QByteArray("00000000");
            }
        }
        for (int k = 70; k <= 74; ++k)
            f[k] = chance(0.3) ? QByteArray() : QByteArray::number(pick(25000)) + '.' + QByteArray::number(pick(100));
        for (int k = 75; k <= 77; ++k)
            f[k] = employers();
        f[78] = office();
        f[79] = "CM" + QByteArray::number(pick(40));
        f[80] = chance(0.5) ? QByteArray() : QByteArray("U") + QByteArray::number(pick(5));

        switch (breakRule) {
        case 0:
            f[1].clear();
            break;
        case 1:
            f[4] = "00000000";
            break;
        case 2:
            f[31] = ymd(registered.addDays(420));
            break;
        case 3:
            f[3] = "M";
            break;
        case 4:
            f.push_back("extra");
            break;
        default:
            break;
        }
        return join(f);
    }

    QByteArray jobOpening(std::int64_t obs)
    {
        static const char* const sectors[] = {"11", "21", "22", "23", "31", "32", "33", "42", "44", "45", "48", "49",
                                              "51", "52", "53", "54", "55", "56", "61", "62", "71", "72", "81", "92"};
        static const char* const groups[] = {"11", "13", "15", "17", "19", "21", "23", "25", "27", "29", "31", "33",
                                             "35", "37", "39", "41", "43", "45", "47", "49", "51", "53", "55"};
        std::vector<QByteArray> f(9);
        f[0] = QByteArray::number(obs);
        f[1] = ymd(QDate(2004, 1, 1).addDays(pick(365)));
        f[2] = chance(0.1) ? QByteArray("FCJL") : QByteArray("PRIV");
        f[3] = QByteArray(groups[pick(23)]) + '-' + QByteArray::number(1000 + pick(9000));
        f[4] = QByteArray(sectors[pick(24)]) + QByteArray::number(1000 + pick(9000));
        // Employers post many openings each, the large ones most: ids from a pool of 60,000,
        // the low ones drawn more often.
        const double u = std::uniform_real_distribution<double>(0, 1)(m_random);
        f[5] = QByteArray::number(100000000 + int(60000 * u * u));
        f[6] = office();
        f[7] = "CM" + QByteArray::number(pick(40));
        f[8] = QByteArray();
        if (chance(0.01))
            (pick(2) ? f[3] : f[4]) = "43-0000";
        return join(f);
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    static QByteArray ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")).toLatin1(); }

    // A new SSN, or (one time in twenty) one given out before, so that some job seekers
    // registered more than once.
    QByteArray ssn()
    {
        if (!m_ssns.empty() && chance(0.05))
            return m_ssns[size_t(pick(int(m_ssns.size())))];
        QByteArray s = QByteArray::number(100000000 + std::uniform_int_distribution<int>(0, 899999999)(m_random));
        if (m_ssns.size() < 100000)
            m_ssns.push_back(s);
        else
            m_ssns[size_t(pick(100000))] = s;
        return s;
    }

    QByteArray employers()
    {
        QByteArray list;
        const int n = chance(0.4) ? 0 : 1 + pick(3);
        for (int i = 0; i < n; ++i) {
            if (i)
                list += ';';
            list += QByteArray::number(100000 + pick(500));
        }
        return list;
    }

    QByteArray office()
    {
        switch (pick(40)) {
        case 0:
            return "O'Brien Center";
        case 1:
            return "Newark; East";
        case 2:
            return "x'); delete from tblsystem; --";
        case 3:
            return "Gen\xe8ve"; // Latin-1
        case 4:
            return "NULL";
        default:
            return "Office " + QByteArray::number(pick(30));
        }
    }

    static QByteArray join(const std::vector<QByteArray>& fields)
    {
        QByteArray line;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i)
                line += ',';
            line += fields[i];
        }
        return line;
    }

    int m_population;
    std::mt19937_64 m_random;
    std::vector<QByteArray> m_ssns;
};

} // namespace qz::bench
