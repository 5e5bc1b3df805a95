// Parsing from memory into a tree (expat: tokenizing only, no tree) and writing back, ours against the peers, on
// the same inputs in one run. Every parse frees its tree inside the timed loop. One process runs one mode, named
// by the environment variable LX_XML_BENCH_MODE, so that no mode inherits the allocator state another left:
// "cold" pins glibc's default malloc thresholds (set explicitly, they no longer rise after the first large frees),
// so each fresh tree faults in new pages; "warm" keeps freed memory in the process, which is how a program that
// parses repeatedly behaves, and also runs the writers.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "BenchInputs.h"
#include "CountingAllocator.h"
#include "rtl/MemoryStream.h"
#include "xml/XmlDocument.h"

namespace {

using bench::Input;

// --- the parsers, one parse each ---------------------------------------------------------------------------------

bool ParseLx(const Input& input) {
    lx::TCustomMemoryStream stream(input.bytes.data(), input.bytes.size());
    lx::IXMLDocument doc = lx::TXMLDocument::Create();
    return doc->LoadFromStream(stream, lx::kCpUtf8);
}

bool ParsePugi(const Input& input) {
    pugi::xml_document doc;
    return doc.load_buffer(input.bytes.data(), input.bytes.size(), pugi::parse_default, pugi::encoding_auto);
}

bool ParseLibxml2(const Input& input) {
    xmlDocPtr doc =
        xmlReadMemory(input.bytes.data(), static_cast<int>(input.bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    const bool ok = doc != nullptr;
    xmlFreeDoc(doc);
    return ok;
}

void XMLCALL OnStart(void* data, const XML_Char*, const XML_Char**) {
    ++*static_cast<long*>(data);
}
void XMLCALL OnEnd(void*, const XML_Char*) {
}
void XMLCALL OnText(void*, const XML_Char*, int) {
}

const XML_Memory_Handling_Suite kExpatMemory = {bench::CountingMalloc, bench::CountingRealloc, bench::CountingFree};

bool ParseExpat(const Input& input) {
    XML_Parser parser = XML_ParserCreate_MM(nullptr, &kExpatMemory, nullptr);
    long elements = 0;
    XML_SetUserData(parser, &elements);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser, OnText);
    const bool ok = XML_Parse(parser, input.bytes.data(), static_cast<int>(input.bytes.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(parser);
    return ok && elements > 0;
}

using Parser = bool (*)(const Input&);
struct Peer {
    const char* name;
    Parser parse;
};
constexpr Peer kPeers[] = {
    {"lx", ParseLx}, {"pugixml", ParsePugi}, {"libxml2", ParseLibxml2}, {"expat-no-tree", ParseExpat}};

void WarmAllocator() {
    // Freed memory stays with the process instead of going back to the system after every tree.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 64 << 20);
}

void ColdAllocator() {
    // glibc's defaults, set explicitly: that switches off their dynamic raising, so large blocks keep going back
    // to the system however many trees were freed before.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    mallopt(M_TOP_PAD, 0);
}

void BM_Parse(benchmark::State& state, Peer peer, const Input* input) {
    if (!peer.parse(*input)) {
        state.SkipWithError("parse failed");
        return;
    }
    bench::ResetPeak();
    peer.parse(*input);
    const double peak = static_cast<double>(bench::PeakSinceReset());
    for (auto _ : state) benchmark::DoNotOptimize(peer.parse(*input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input->bytes.size()));
    state.counters["bytes"] = static_cast<double>(input->bytes.size());
    state.counters["peak_heap_MB"] = peak / 1e6;
    state.counters["peak_per_input"] = peak / static_cast<double>(input->bytes.size());
}

// --- writers -----------------------------------------------------------------------------------------------------

void BM_WriteLx(benchmark::State& state, const Input* input) {
    lx::TCustomMemoryStream source(input->bytes.data(), input->bytes.size());
    lx::IXMLDocument doc = lx::TXMLDocument::Create();
    doc->LoadFromStream(source, lx::kCpUtf8);
    std::size_t written = 0;
    for (auto _ : state) {
        lx::TMemoryStream out;
        doc->SaveToStream(out, lx::xfCompact, lx::kCpUtf8);
        written = static_cast<std::size_t>(out.Size());
        benchmark::DoNotOptimize(out.Memory());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.counters["bytes"] = static_cast<double>(written);
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void BM_WritePugi(benchmark::State& state, const Input* input) {
    pugi::xml_document doc;
    doc.load_buffer(input->bytes.data(), input->bytes.size());
    std::size_t written = 0;
    for (auto _ : state) {
        StringWriter out;
        doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
        written = out.text.size();
        benchmark::DoNotOptimize(out.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.counters["bytes"] = static_cast<double>(written);
}

void BM_WriteLibxml2(benchmark::State& state, const Input* input) {
    xmlDocPtr doc = xmlReadMemory(input->bytes.data(), static_cast<int>(input->bytes.size()), nullptr, nullptr, 0);
    std::size_t written = 0;
    for (auto _ : state) {
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
        written = static_cast<std::size_t>(size);
        xmlFree(text);
    }
    xmlFreeDoc(doc);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.counters["bytes"] = static_cast<double>(written);
}

void RegisterAll(bool warm) {
    pugi::set_memory_management_functions(bench::CountingMalloc, bench::CountingFree);
    xmlMemSetup(bench::CountingFree, bench::CountingMalloc, bench::CountingRealloc, [](const char* text) -> char* {
        const std::size_t size = std::strlen(text) + 1;
        return static_cast<char*>(std::memcpy(bench::CountingMalloc(size), text, size));
    });
    xmlInitParser();
    const auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    for (const Input& input : bench::Inputs()) {
        for (const Peer& peer : kPeers) {
            const std::string name = std::string("parse/") + (warm ? "warm/" : "cold/") + input.name + "/" + peer.name;
            benchmark::RegisterBenchmark(name.c_str(), BM_Parse, peer, &input)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(20)
                ->ReportAggregatesOnly(true)
                ->ComputeStatistics("best", best);
        }
    }
    if (!warm) return;
    const Input* mime = &bench::Inputs().front();
    using Writer = void (*)(benchmark::State&, const Input*);
    const std::pair<const char*, Writer> writers[] = {{"write/mime-utf8/lx", BM_WriteLx},
                                                      {"write/mime-utf8/pugixml", BM_WritePugi},
                                                      {"write/mime-utf8/libxml2", BM_WriteLibxml2}};
    for (auto [name, fn] : writers) {
        benchmark::RegisterBenchmark(name, fn, mime)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(20)
            ->ReportAggregatesOnly(true)
            ->ComputeStatistics("best", best);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = std::getenv("LX_XML_BENCH_MODE");
    const bool warm = mode && std::strcmp(mode, "warm") == 0;
    if (!mode || (!warm && std::strcmp(mode, "cold") != 0)) {
        std::fprintf(stderr, "set LX_XML_BENCH_MODE to cold or warm (one mode per process)\n");
        return 2;
    }
    if (warm) {
        WarmAllocator();
    } else {
        ColdAllocator();
    }
    benchmark::Initialize(&argc, argv);
    RegisterAll(warm);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xmlCleanupParser();
    return 0;
}
