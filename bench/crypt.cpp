// MadSifrele over 100,000 export cells (10 to 40 characters, one password) against OpenSSL's raw
// Blowfish ECB plus Base64 over the same bytes, with the key scheduled once.
#include <benchmark/benchmark.h>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>
#include <openssl/evp.h>

#include <QByteArray>
#include <QString>

#include <cstring>
#include <random>
#include <vector>

#include "bench/BenchResult.h"
#include "general/KvGenelU.h"

namespace {

// Per-cell figures in main divide the run time by this count.
constexpr int kCells = 100000;
// One password for every cell; the reference schedules its key from these bytes just once.
const QByteArray kPassword = "Tabulix-Export-2024";

const std::vector<QByteArray>& Cells()
{
    // Built once, on the first call, and shared by both benchmarks, so both encrypt identical
    // cells.
    static const std::vector<QByteArray> cells = [] {
        // Element names, numbers and Turkish words, as a grid row holds them.
        const QString alphabet =
            QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyzABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ0123456789 ,.");
        // Fixed seeds give the same lengths (10 to 40 characters) and the same letters on every
        // run.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> length(10, 40);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
        std::vector<QByteArray> result;
        result.reserve(kCells);
        for (int i = 0; i < kCells; ++i) {
            QString cell;
            const int n = length(random);
            for (int j = 0; j < n; ++j)
                cell += alphabet[pick(random)];
            result.push_back(cell.toUtf8());
        }
        return result;
    }();
    return cells;
}

void BM_MadSifrele(benchmark::State& state)
{
    // One component serves every cell of every iteration.
    TKvGenelCmp cmp;
    const auto& cells = Cells();
    for (auto _ : state) {
        for (const QByteArray& cell : cells) {
            QByteArray out = cmp.MadSifrele(cell, kPassword);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Lets the library report cells per second.
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_OpenSslBlowfishBase64(benchmark::State& state)
{
    BF_KEY key;
    // The key schedule is set up outside the timed loop, so only encryption and encoding are
    // measured.
    BF_set_key(&key, static_cast<int>(kPassword.size()), reinterpret_cast<const unsigned char*>(kPassword.constData()));
    const auto& cells = Cells();
    unsigned char block[64];
    unsigned char text[96];
    for (auto _ : state) {
        for (const QByteArray& cell : cells) {
            const int n = static_cast<int>(cell.size());
            // Padding is always 1 to 8 bytes, a whole block when n is a multiple of 8. For n = 13,
            // pad = 3, giving 16 bytes that end in three bytes of value 3.
            const int pad = 8 - n % 8;
            std::memcpy(block, cell.constData(), static_cast<size_t>(n));
            std::memset(block + n, pad, static_cast<size_t>(pad));
            // ECB mode: each 8-byte block is encrypted on its own, in place.
            for (int i = 0; i < n + pad; i += 8)
                BF_ecb_encrypt(block + i, block + i, &key, BF_ENCRYPT);
            // 16 padded bytes become 24 Base64 characters plus a terminating NUL.
            EVP_EncodeBlock(text, block, n + pad);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

BENCHMARK(BM_MadSifrele)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSslBlowfishBase64)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    // Nanoseconds per cell (the runs are in milliseconds).
    const double ours = recorder.Time("BM_MadSifrele").value_or(0) * 1e6 / kCells;
    const double reference = recorder.Time("BM_OpenSslBlowfishBase64").value_or(0) * 1e6 / kCells;
    // Ours is passed first, then the reference.
    bench::PrintResult(QStringLiteral("crypt_madsifrele_cell"), ours, reference, QStringLiteral("ns"));
    return 0;
}
