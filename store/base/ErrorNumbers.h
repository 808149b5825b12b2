#pragma once

namespace ostrel::store::errors {

// The engine's error numbers. Texts are made where the error is raised and name the field or
// object concerned.
inline constexpr int NoCurrentRecord = 3021;    // "No current record."
inline constexpr int DuplicateValue = 3022;     // a unique index already holds the value
inline constexpr int UpdateWithoutEdit = 3020;  // Update without AddNew or Edit
inline constexpr int FileNotFound = 3024;       // the database file is missing
inline constexpr int NotADatabase = 3343;       // the file is not a database of this system
inline constexpr int TableNotFound = 3078;      // the record source names no table
inline constexpr int FieldNotFound = 3265;      // no field of that name
inline constexpr int SyntaxError = 3075;        // an SQL text the engine does not accept
inline constexpr int NotSupported = 3251;       // the operation is not supported in this mode
inline constexpr int NoCurrentIndex = 3019;     // Seek without a current index
inline constexpr int IndexNotFound = 3800;      // no index of that name on the table
inline constexpr int FieldRequired = 3314;      // a required field is empty
inline constexpr int TextTooLong = 3163;        // a text longer than its field
inline constexpr int InvalidDate = 3421;        // a date field given something that is no date
inline constexpr int InvalidNumber = 3422;      // a number field given something that is no number
inline constexpr int Locked = 3260;             // the file is busy or locked by another user
inline constexpr int ParameterMissing = 3061;   // too few parameters for the query
inline constexpr int DatabaseDamaged = 3049;    // the file is damaged
inline constexpr int ReadOnly = 3027;           // the database or object is read-only
inline constexpr int IoError = 3040;            // disk or network error
inline constexpr int InDoubt = 3046;            // a write whose answer was lost
inline constexpr int DiskFull = 3026;           // not enough space on the disk
inline constexpr int DatabaseExists = 3204;     // a new file would overwrite an existing one
inline constexpr int ChangedByOther = 3197;     // another user changed the row since it was read
inline constexpr int DeletedByOther = 3167;     // another user deleted the row since it was read
inline constexpr int ControlCharacter = 3316;   // a text holding a control character such as NUL
inline constexpr int ReasonRequired = 3315;     // a change the register asks a reason for got none
inline constexpr int LayoutDiffers = 3350;  // the file's tables differ from this system's layout
inline constexpr int LayoutUnknown = 3351;  // the file's layout version is later or unknown
inline constexpr int Unknown = 3000;        // any other engine failure

}  // namespace ostrel::store::errors
