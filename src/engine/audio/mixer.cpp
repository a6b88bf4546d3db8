/*
 * Plays clips on a fixed set of OpenAL sources, on the system's device or on a loopback that
 * renders into memory. `Start` takes a voice, attaches the clip's shared buffer and returns a
 * fresh id, by which `Change` and `Stop` later find the voice. One process-wide state holds the
 * output, the last id and the mute choice; the last two outlive a change of output. With no
 * output, the calls on voices do nothing.
 */
#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <algorithm>
#include <array>
#include <cstdlib>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/immortal.h"

namespace vostrel {
namespace {

struct Voice {
  ALuint source = 0;
  Mixer::VoiceId id = 0;
  int priority = 0;

  ALint state() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }

  // A paused voice counts as busy, so it is not taken for a finished one.
  bool isBusy() const { return id != 0 && state() != AL_STOPPED; }

  void Apply(const Mixer::VoiceSettings& settings) {
    priority = settings.priority;
    alSourcef(source, AL_GAIN, settings.volume);
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    if (settings.paused) {
      // A voice that is not paused is left as it is, so changing the settings of a finished sound
      // does not start it again.
      alSourcePause(source);
    } else if (state() == AL_PAUSED) {
      alSourcePlay(source);
    }
  }

  void Free() {
    alSourceStop(source);
    // OpenAL refuses to change the buffer of a playing source, hence the stop first. Detaching
    // lets the buffer be deleted once its clip is gone.
    alSourcei(source, AL_BUFFER, 0);
    id = 0;
  }
};

struct Buffer {
  std::weak_ptr<AudioClip> clip;
  ALuint name = 0;
};

/// An open device with what it holds.
class Output {
 public:
  Output(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
    // Sources belong to the current context, so it has to be set before any are generated.
    alcMakeContextCurrent(context);
    for (Voice& voice : _voices) alGenSources(1, &voice.source);
  }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  ~Output() {
    // Sources go before buffers, because a buffer still attached to a source cannot be deleted,
    // and both need the context that is destroyed after them.
    for (const Voice& voice : _voices) alDeleteSources(1, &voice.source);
    for (const Buffer& buffer : _buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }

  ALCdevice* device() const { return _device; }

  Voice* Find(Mixer::VoiceId id) {
    const auto found = std::find_if(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.id == id; });
    // Free voices carry id 0, so the search would find one of them for an id that names nothing.
    return id == 0 || found == _voices.end() ? nullptr : &*found;
  }

  Voice* TakeVoice(int priority) {
    for (Voice& voice : _voices) {
      if (!voice.isBusy()) voice.Free();
    }
    // The greatest is a free voice if there is one, else the one with the highest priority number,
    // and among equals the oldest: the ids are compared crosswise, so the lower id wins.
    Voice& leastNeeded = *std::max_element(_voices.begin(), _voices.end(), [](const Voice& a, const Voice& b) {
      return std::tuple(a.id == 0, a.priority, b.id) < std::tuple(b.id == 0, b.priority, a.id);
    });
    // With all voices busy at 128, a request at 200 gets none, while one at 128 replaces the
    // oldest.
    if (leastNeeded.id != 0 && leastNeeded.priority < priority) return nullptr;
    leastNeeded.Free();
    return &leastNeeded;
  }

  ALuint BufferOf(const std::shared_ptr<AudioClip>& clip) {
    for (const Buffer& buffer : _buffers) {
      // An expired entry locks to null and so matches no live clip, even one at the same address.
      if (buffer.clip.lock() == clip) return buffer.name;
    }
    DropUnusedBuffers();
    Buffer& buffer = _buffers.emplace_back(Buffer{clip});
    alGenBuffers(1, &buffer.name);
    alBufferData(buffer.name, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size_bytes()), clip->sampleRate());
    return buffer.name;
  }

 private:
  void DropUnusedBuffers() {
    std::erase_if(_buffers, [](const Buffer& buffer) {
      // The library refuses to delete a buffer that is still sounding; that one goes next time.
      if (buffer.clip.expired()) alDeleteBuffers(1, &buffer.name);
      // Also false for the buffers of living clips, which were not deleted, so their entries stay.
      return alIsBuffer(buffer.name) == AL_FALSE;
    });
  }

  ALCdevice* _device;
  ALCcontext* _context;
  std::array<Voice, Mixer::kVoiceCount> _voices;
  std::vector<Buffer> _buffers;
};

struct MixerState {
  std::unique_ptr<Output> output;
  Mixer::VoiceId lastId = 0;
  // Silent until a listener is enabled.
  bool muted = true;
};

MixerState& State() { return Immortal<MixerState>(); }

bool Open(ALCdevice* device, const ALCint* attributes) {
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    // `Open` owns the device from the start, so it closes it on failure; on success the `Output`
    // does.
    alcCloseDevice(device);
    return false;
  }
  State().output = std::make_unique<Output>(device, context);
  // The listener of a new context has full gain, so the stored choice has to be applied again.
  Mixer::SetMuted(State().muted);
  return true;
}

/// The system's sound libraries print their search for a device on stderr, a screenful where there is none. Asking for
/// the library's own log lets it all through.
ALCdevice* OpenDeviceQuietly() {
  // -1 stands both for a log that was asked for and for a failed duplicate. Either way stderr
  // stays untouched, as it could not be restored.
  const int shown = std::getenv("ALSOFT_LOGLEVEL") ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (shown < 0) return alcOpenDevice(nullptr);
  if (const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC); nowhere >= 0) {
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  dup2(shown, STDERR_FILENO);
  close(shown);
  return device;
}

Voice* FindVoice(Mixer::VoiceId id) { return State().output ? State().output->Find(id) : nullptr; }

}  // namespace

bool Mixer::OpenDevice() {
  // The old output has to go first. Destroyed after the new one was made, it would delete names in
  // the new context and leave no context current.
  Close();
  return Open(OpenDeviceQuietly(), nullptr);
}

bool Mixer::OpenLoopback(int sampleRate) {
  Close();
  // Pairs of name and value, ended by a 0.
  const std::array<ALCint, 7> format{
      ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  return Open(alcLoopbackOpenDeviceSOFT(nullptr), format.data());
}

void Mixer::Close() { State().output.reset(); }

std::vector<float> Mixer::Render(int sampleCount) {
  // Zeros, so without an output the result is silence of the length asked for.
  std::vector<float> samples(sampleCount);
  if (State().output) alcRenderSamplesSOFT(State().output->device(), samples.data(), sampleCount);
  return samples;
}

void Mixer::SetMuted(bool muted) {
  State().muted = muted;
  if (State().output) alListenerf(AL_GAIN, muted ? 0 : 1);
}

Mixer::VoiceId Mixer::Start(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  Output* output = State().output.get();
  Voice* voice = output ? output->TakeVoice(settings.priority) : nullptr;
  if (!voice) return 0;
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(output->BufferOf(clip)));
  voice->Apply(settings);
  alSourcePlay(voice->source);
  // Ids count up and are not handed out again, so the holder of a voice that was taken over cannot
  // change or stop its successor.
  return voice->id = ++State().lastId;
}

void Mixer::Change(VoiceId voice, const VoiceSettings& settings) {
  if (Voice* found = FindVoice(voice)) found->Apply(settings);
}

void Mixer::Stop(VoiceId voice) {
  if (Voice* found = FindVoice(voice)) found->Free();
}

}  // namespace vostrel
