// Writes the program's three sounds as small WAV files:
//   makesounds DIR
// newdok.wav   a rising two-note chime: a DOK new on this band or mode
// confdok.wav  two soft low notes: the DOK is confirmed already
// saved.wav    one short bright note: the QSO was stored
// 16-bit mono PCM at 22050 Hz; each note has a quick attack and a gentle decay.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 22050;

struct Note {
    double frequency;  // Hz
    double start;  // seconds
    double length;  // seconds
};

std::vector<int16_t> render(const std::vector<Note>& notes, double total)
{
    std::vector<double> mix(size_t(total * sampleRate), 0.0);
    for (const Note& note : notes) {
        const size_t first = size_t(note.start * sampleRate);
        const size_t count = size_t(note.length * sampleRate);
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / sampleRate;
            const double attack = std::min(1.0, t / 0.008);
            const double decay = std::exp(-4.0 * t / note.length);
            // A little of the octave makes it a chime rather than a beep.
            const double wave = std::sin(2 * M_PI * note.frequency * t)
                                + 0.25 * std::sin(4 * M_PI * note.frequency * t);
            mix[first + i] += 0.35 * attack * decay * wave;
        }
    }
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = int16_t(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767));
    return samples;
}

void put32(FILE* file, uint32_t value)
{
    std::fwrite(&value, 4, 1, file);
}
void put16(FILE* file, uint16_t value)
{
    std::fwrite(&value, 2, 1, file);
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    put32(file, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(file, 16);
    put16(file, 1);  // PCM
    put16(file, 1);  // mono
    put32(file, sampleRate);
    put32(file, sampleRate * 2);
    put16(file, 2);
    put16(file, 16);
    std::fwrite("data", 1, 4, file);
    put32(file, dataBytes);
    std::fwrite(samples.data(), 2, samples.size(), file);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesounds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = writeWav(dir + "/newdok.wav", render({{784, 0.0, 0.22}, {1175, 0.12, 0.40}}, 0.55))
                    && writeWav(dir + "/confdok.wav", render({{523, 0.0, 0.18}, {523, 0.20, 0.22}}, 0.45))
                    && writeWav(dir + "/saved.wav", render({{1568, 0.0, 0.15}}, 0.18));
    if (!ok)
        std::fprintf(stderr, "cannot write the sounds into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
