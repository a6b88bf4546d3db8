#pragma once

namespace vostrel {

struct CObj;

/// Gives a creation request its attribute record, filled from the tables of its kind, and completes the appearances and
/// the action id of a hero. False, after an error line, when a row that the entity cannot do without is missing.
bool FillEntityRecord(CObj& obj);

}  // namespace vostrel
