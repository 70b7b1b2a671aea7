#pragma once
// The one error type of the runtime. Every failure that a window may trap carries a
// number and a description, the pair that trapped errors show as "number-description".
#include <QString>
#include <stdexcept>

namespace rt {

class RtError : public std::runtime_error {
public:
    RtError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    // The text a trapping handler shows: the number and the description run together with "-".
    QString numberDescription() const { return QString::number(m_number) + "-" + m_description; }

private:
    int m_number;
    QString m_description;
};

// Numbers used by the runtime, kept to the values candidates' support notes know.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PathNotFound = 76;
constexpr int InvalidPicture = 481;
constexpr int InvalidUseOfNull = 94;
constexpr int ControlArrayElementMissing = 340;
constexpr int ControlArrayElementExists = 360;
constexpr int CannotUnloadDesignElement = 362;
constexpr int NoCurrentRecord = 3021;
constexpr int ItemNotFound = 3265;
constexpr int OdbcCallFailed = 3146;
constexpr int CannotOpenDatabase = 3051;
}  // namespace err

}  // namespace rt
