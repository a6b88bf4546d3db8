#pragma once

// The messages that native code speaks. The scripts build and read all others themselves.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vostrel {

class SprotoField;
class SprotoWriter;

/// A typed message. A field that is absent on the wire is an empty `optional`.
class SprotoMessage {
 public:
  virtual ~SprotoMessage() = default;

  void Encode(std::string& stream) const;
  /// Returns the bytes that follow the message. Throws `WireError`.
  std::string_view Decode(std::string_view bytes);

 protected:
  virtual void WriteFields(SprotoWriter&) const {}
  /// Tags that it does not know are passed over.
  virtual void ReadField(const SprotoField&) {}
};

/// The header of every message.
struct package final : SprotoMessage {
  /// Who a received message is for: 0 for the scripts. Native requests send 1.
  std::optional<int64_t> race;
  /// The protocol's tag, in requests and notifications.
  std::optional<int64_t> type;
  /// In a request that awaits a response, and in that response.
  std::optional<int64_t> session;

 private:
  void WriteFields(SprotoWriter& writer) const override;
  void ReadField(const SprotoField& field) override;
};

struct SYSTEM_CS_HEARTBEAT {
  static constexpr int kTag = 2001;

  struct request final : SprotoMessage {};

  struct response final : SprotoMessage {
    /// Unix time in seconds.
    std::optional<int64_t> serverTimeTick;
    std::optional<int64_t> timeZone;

   private:
    void WriteFields(SprotoWriter& writer) const override;
    void ReadField(const SprotoField& field) override;
  };
};

/// The decoders of each native protocol, by tag. The client's threads read it, so add to it before connecting.
class Protocol {
 public:
  /// The schema's other header, without a sender kind. The client itself sends `package`.
  struct Package final : SprotoMessage {
    std::optional<int64_t> type;
    std::optional<int64_t> session;

   private:
    void WriteFields(SprotoWriter& writer) const override;
    void ReadField(const SprotoField& field) override;
  };

  using Decoder = std::unique_ptr<SprotoMessage> (*)(std::string_view body);
  struct Decoders {
    Decoder request;
    Decoder response;
  };

  static Protocol& Instance();
  Protocol() { Add<SYSTEM_CS_HEARTBEAT>(); }

  template <class T>
  void Add() {
    _decoders[T::kTag] = {&DecodeAs<typename T::request>, &DecodeAs<typename T::response>};
  }

  /// Throws `WireError` for a tag that has not been added.
  const Decoders& DecodersOf(int tag) const;

 private:
  template <class Message>
  static std::unique_ptr<SprotoMessage> DecodeAs(std::string_view body) {
    auto message = std::make_unique<Message>();
    message->Decode(body);
    return message;
  }

  std::map<int, Decoders> _decoders;
};

}  // namespace vostrel
