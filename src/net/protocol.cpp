/*
 * Turns typed messages into sproto fields and back, with a field's place in a list serving as its
 * wire tag. `Encode` and `Decode` run the shared steps and leave the fields to each message's
 * overrides. `Protocol` maps a tag to the functions that decode that protocol's request and
 * response.
 */
#include "net/protocol.h"

#include <initializer_list>

#include "engine/base/format.h"
#include "engine/base/immortal.h"
#include "engine/wire/sproto.h"

namespace vostrel {
namespace {

/// For a message of integers alone, listed by tag from 0.
void WriteIntegers(SprotoWriter& writer, std::initializer_list<std::optional<int64_t>> fields) {
  int tag = 0;
  for (const std::optional<int64_t>& field : fields) {
    // An absent field is left out but still uses up its tag: with `race` empty, `type` 2001 and
    // `session` 5, only tags 1 and 2 are written.
    if (field) writer.Integer(tag, *field);
    ++tag;
  }
}

void ReadInteger(const SprotoField& field, std::initializer_list<std::optional<int64_t>*> fields) {
  // A tag past the end of the list is ignored, so extra fields do not fail the decoding.
  if (field.tag() < std::ssize(fields)) *fields.begin()[field.tag()] = field.AsInteger();
}

}  // namespace

void SprotoMessage::Encode(std::string& stream) const {
  SprotoWriter writer;
  WriteFields(writer);
  writer.AppendTo(stream);
}

std::string_view SprotoMessage::Decode(std::string_view bytes) {
  SprotoReader reader(bytes);
  while (const auto field = reader.Next()) ReadField(*field);
  return reader.rest();
}

// Both lists must keep the same order, or a value would be read into another field.
void package::WriteFields(SprotoWriter& writer) const { WriteIntegers(writer, {race, type, session}); }
void package::ReadField(const SprotoField& field) { ReadInteger(field, {&race, &type, &session}); }

void Protocol::Package::WriteFields(SprotoWriter& writer) const { WriteIntegers(writer, {type, session}); }
void Protocol::Package::ReadField(const SprotoField& field) { ReadInteger(field, {&type, &session}); }

void SYSTEM_CS_HEARTBEAT::response::WriteFields(SprotoWriter& writer) const {
  WriteIntegers(writer, {serverTimeTick, timeZone});
}

void SYSTEM_CS_HEARTBEAT::response::ReadField(const SprotoField& field) {
  ReadInteger(field, {&serverTimeTick, &timeZone});
}

Protocol& Protocol::Instance() { return Immortal<Protocol>(); }

const Protocol::Decoders& Protocol::DecodersOf(int tag) const {
  const auto found = _decoders.find(tag);
  if (found == _decoders.end()) throw WireError(Format("no protocol has the tag {0}", tag));
  return found->second;
}

}  // namespace vostrel
