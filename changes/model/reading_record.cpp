/*
 * Hands every caller the same reading record, built on first call.
 */
#include "model/reading_record.h"

namespace changes {

ReadingRecord& Reading() {
  static ReadingRecord record;
  return record;
}

}  // namespace changes
