// The processor backend of the compute service.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/compute.h"
#include "platform/errors.h"

namespace {

using Cell = std::array<std::uint32_t, 3>;

// A kernel that appends each thread's id, plus one, to "out".
platform::KernelDefinition AppendIds(platform::ThreadId threadsPerGroup,
                                     std::uint32_t threadsPerChunk = 4096) {
    // A kernel is a name, a group size, a function that looks up its arguments and returns the
    // body to run, and a chunk size. The lookup stays outside the body, so it is not repeated for
    // each thread.
    return {"AppendIds", threadsPerGroup,
            [](const platform::KernelArguments& arguments) {
                const platform::KernelBuffer out = arguments.Buffer("out");
                return platform::EachThread([out](platform::ThreadId id) {
                    // The added one keeps a written cell apart from an unwritten element, which
                    // reads as zeros: thread (0, 0, 0) writes {1, 1, 1}.
                    out.Append(Cell{id.x + 1, id.y + 1, id.z + 1});
                });
            },
            threadsPerChunk};
}

// Reads the buffer's full capacity, not just what was appended, so elements that were never
// written come back too.
std::vector<Cell> ReadCells(platform::ComputeBuffer& buffer) {
    std::vector<Cell> cells(static_cast<std::size_t>(buffer.Count()));
    buffer.GetData(std::span<Cell>(cells));
    return cells;
}

// Workers take the grid in chunks of threads that may start and end part-way through its rows;
// each thread still runs once, with its own id.
TEST(CpuComputeTest, RunsEveryThreadOfTheGridOnceWithItsGlobalId) {
    struct Case {
        const char* name;
        platform::ThreadId threadsPerGroup;
        platform::ThreadId groups;
        std::uint32_t threadsPerChunk = 4096;
    };
    // The grids hold 1536, 31500, 576 and 120 threads. The second has rows of 700, so a chunk of
    // 4096 ends part-way through its sixth row; the third is cut into chunks of 7, which divide
    // neither its 576 threads nor a group of 64.
    const Case cases[] = {
        {"one chunk of several rows", {64, 2, 1}, {3, 2, 2}},
        {"many chunks, rows that do not divide them", {100, 3, 1}, {7, 5, 3}},
        {"small chunks of the kernel's own size", {64, 1, 1}, {9, 1, 1}, 7},
        {"chunks of one thread", {5, 2, 1}, {3, 4, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto program =
            platform::CreateCpuComputeProgram({AppendIds(c.threadsPerGroup, c.threadsPerChunk)});
        const std::int32_t kernel = program->FindKernel("AppendIds");
        const std::uint32_t width = c.threadsPerGroup.x * c.groups.x;
        const std::uint32_t height = c.threadsPerGroup.y * c.groups.y;
        const std::uint32_t depth = c.threadsPerGroup.z * c.groups.z;
        // Room for exactly one cell per thread. A thread that ran twice would show up as a
        // repeated cell and one left out as a missing cell.
        const auto out = program->CreateBuffer(static_cast<std::int32_t>(width * height * depth),
                                               sizeof(Cell), platform::ComputeBufferType::Append);
        program->SetBuffer(kernel, "out", out);
        program->Dispatch(kernel, static_cast<std::int32_t>(c.groups.x),
                          static_cast<std::int32_t>(c.groups.y),
                          static_cast<std::int32_t>(c.groups.z));

        std::vector<Cell> expected;
        for (std::uint32_t z = 1; z <= depth; ++z) {
            for (std::uint32_t y = 1; y <= height; ++y) {
                for (std::uint32_t x = 1; x <= width; ++x) {
                    expected.push_back({x, y, z});
                }
            }
        }
        // The order of the appends depends on which worker gets there first, so both lists are
        // sorted before they are compared.
        std::vector<Cell> cells = ReadCells(*out);
        std::sort(cells.begin(), cells.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(cells, expected);
    }
}

TEST(CpuComputeTest, DropsAppendsPastTheEndAndLeavesUnwrittenElementsZero) {
    const auto program = platform::CreateCpuComputeProgram({AppendIds({512, 1, 1})});
    const std::int32_t kernel = program->FindKernel("AppendIds");
    // Seven places for 40 * 512 = 20480 appends. Which seven threads win is open, so the test
    // checks that they are distinct and written, not which they are.
    const auto full = program->CreateBuffer(7, sizeof(Cell), platform::ComputeBufferType::Append);
    program->SetBuffer(kernel, "out", full);
    program->Dispatch(kernel, 40, 1, 1);
    EXPECT_EQ(full->AppendCount(), 40 * 512) << "the dropped appends count too";
    std::vector<Cell> cells = ReadCells(*full);
    std::sort(cells.begin(), cells.end());
    // On a sorted range std::unique returns the end only if no two neighbours are equal.
    EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end()) << "distinct threads";
    EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [](const Cell& c) { return c[0] == 0; }));

    const auto roomy = program->CreateBuffer(9, sizeof(Cell), platform::ComputeBufferType::Append);
    program->SetBuffer(kernel, "out", roomy);
    // A dispatch of no groups is accepted and runs nothing. The buffer bound under "out" has been
    // replaced, so the count of the full one does not carry over.
    program->Dispatch(kernel, 0, 1, 1);
    EXPECT_EQ(roomy->AppendCount(), 0);
    EXPECT_EQ(ReadCells(*roomy), std::vector<Cell>(9));
}

// A new buffer reads as zeros even where the memory of one just released, filled, is reused: small
// and huge ones come from calloc, those between are cleared by the workers, up to the last byte.
TEST(CpuComputeTest, ANewBufferReadsAsZerosWhateverMemoryItReuses) {
    // The kernel is there because a program is made from kernels. It is not dispatched; the test
    // just creates buffers.
    const auto program = platform::CreateCpuComputeProgram({AppendIds({512, 1, 1})});
    for (const std::int32_t size : {4000, 1 << 20, (3 << 20) + 100, 33 << 20}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> filled(static_cast<std::size_t>(size), 0xA5);
        // The first round fills the buffer and releases it; the second may be given the same
        // memory, and must then not see the 0xA5 bytes.
        for (int round = 0; round < 2; ++round) {
            const auto buffer =
                program->CreateBuffer(size, 1, platform::ComputeBufferType::Structured);
            // Starts as ones, so a read that copied nothing, or stopped short of the last byte,
            // would fail the check for zeros.
            std::vector<std::uint8_t> read(filled.size(), 1);
            buffer->GetData(std::span<std::uint8_t>(read));
            EXPECT_TRUE(
                std::all_of(read.begin(), read.end(), [](std::uint8_t b) { return b == 0; }));
            buffer->SetData(std::span<const std::uint8_t>(filled));
            buffer->Release();
        }
    }
}

// Appends fill a buffer from its start, with no gap, however the threads that append are spread
// over the workers and however few append: a worker that took room and then had nothing to put
// in it must not leave a hole while others drop what they had.
TEST(CpuComputeTest, AppendsFillTheBufferWithoutGapsWhoeverAppends) {
    // In each chunk of 4096 threads the first perChunk append their id plus an offset. The offset
    // tells the dispatches apart: with 1 the values run from 1 to at most 40960, with 1000000 they
    // start at 1000000.
    const platform::KernelDefinition some{
        "Some", {512, 1, 1}, [](const platform::KernelArguments& arguments) {
            const platform::KernelBuffer out = arguments.Buffer("out");
            const std::int32_t perChunk = arguments.Int("perChunk");
            const std::int32_t offset = arguments.Int("offset");
            return platform::EachThread([=](platform::ThreadId id) {
                if (static_cast<std::int32_t>(id.x % 4096) < perChunk) {
                    out.Append(static_cast<std::int32_t>(id.x) + offset);
                }
            });
        }};
    struct Case {
        const char* name;
        std::int32_t groups;
        std::int32_t perChunk;
        std::int32_t capacity;
    };
    // 80 groups of 512 are 10 chunks of 4096.
    const Case cases[] = {
        {"a few from every chunk, more than fit", 80, 10, 60},
        {"a few from every chunk, all fit", 80, 10, 100},
        // Room for a block per worker and more: each worker's last block is partly used.
        {"a few from every chunk, room for many blocks", 80, 10, 5000},
        {"whole chunks, all fit with room to spare", 80, 4000, 90000},
        {"one from every chunk, one fits", 80, 1, 1},
        {"whole chunks, far more than fit", 80, 4096, 300},
        {"nothing", 80, 0, 5},
    };
    const auto program = platform::CreateCpuComputeProgram({some});
    const std::int32_t kernel = program->FindKernel("Some");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = program->CreateBuffer(c.capacity, sizeof(std::int32_t),
                                               platform::ComputeBufferType::Append);
        program->SetBuffer(kernel, "out", out);
        program->SetInt("perChunk", c.perChunk);
        // Two dispatches into one buffer: the second appends after the first.
        std::int32_t expected = 0;
        for (const std::int32_t offset : {1, 1000000}) {
            program->SetInt("offset", offset);
            program->Dispatch(kernel, c.groups, 1, 1);
            // Multiplied before it is divided, as whole numbers: 80 * 512 / 4096 = 10 chunks,
            // times 10 gives 100. The count is not capped at the capacity, so it reaches 200 even
            // in a buffer of 60.
            expected += c.groups * 512 / 4096 * c.perChunk;
            EXPECT_EQ(out->AppendCount(), expected);
        }
        std::vector<std::int32_t> values(static_cast<std::size_t>(c.capacity));
        out->GetData(std::span<std::int32_t>(values));
        // The number of elements that must hold a value. What lies beyond must still be zero.
        const auto kept = static_cast<std::ptrdiff_t>(std::min(expected, c.capacity));
        // Whatever the second dispatch could keep comes after all of the first one's.
        const std::int32_t first = expected / 2;
        if (first <= c.capacity) {
            EXPECT_TRUE(std::all_of(values.begin(), values.begin() + first,
                                    [](std::int32_t v) { return v > 0 && v < 1000000; }));
        }
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(values.size()); ++i) {
            const std::int32_t v = values[static_cast<std::size_t>(i)];
            if (i >= kept) {
                EXPECT_EQ(v, 0) << "room left over stays zero";
                continue;
            }
            // Undoes the offset: 1000005 and 6 both come from thread 5. A hole reads as 0 and
            // gives -1, which the next check refuses, so this loop is also what finds gaps.
            const std::int32_t id = v >= 1000000 ? v - 1000000 : v - 1;
            EXPECT_TRUE(id >= 0 && id % 4096 < c.perChunk) << v << " was never appended";
        }
        // Done last, because the checks above depend on where each value lies. Sorting stops at
        // the kept part, since the zeros after it would count as duplicates.
        std::sort(values.begin(), values.begin() + kept);
        EXPECT_EQ(std::adjacent_find(values.begin(), values.begin() + kept), values.begin() + kept)
            << "each append once";
    }
}

TEST(CpuComputeTest, ABufferBoundUnderTwoNamesTakesTheAppendsOfBoth) {
    // Each thread appends a positive value through one name and its negative through the other, so
    // the result shows which binding an element came from.
    const platform::KernelDefinition twice{
        "Twice", {512, 1, 1}, [](const platform::KernelArguments& arguments) {
            const platform::KernelBuffer a = arguments.Buffer("a");
            const platform::KernelBuffer b = arguments.Buffer("b");
            return platform::EachThread([=](platform::ThreadId id) {
                a.Append(static_cast<std::int32_t>(id.x) + 1);
                b.Append(-static_cast<std::int32_t>(id.x) - 1);
            });
        }};
    const auto program = platform::CreateCpuComputeProgram({twice});
    const std::int32_t kernel = program->FindKernel("Twice");
    // Exactly enough for both names together. If each binding kept its own position in the buffer,
    // they would overwrite one another and values would be missing.
    const auto out = program->CreateBuffer(2 * 40 * 512, sizeof(std::int32_t),
                                           platform::ComputeBufferType::Append);
    program->SetBuffer(kernel, "a", out);
    program->SetBuffer(kernel, "b", out);
    program->Dispatch(kernel, 40, 1, 1);
    // Both names lead to one counter: 20480 appends through each make 40960.
    EXPECT_EQ(out->AppendCount(), 2 * 40 * 512);
    std::vector<std::int32_t> values(2 * 40 * 512);
    out->GetData(std::span<std::int32_t>(values));
    std::sort(values.begin(), values.end());
    std::vector<std::int32_t> expected;
    for (std::int32_t v = 1; v <= 40 * 512; ++v) {
        expected.push_back(v);
        expected.push_back(-v);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(values, expected);
}

// One program's workers serve dispatch after dispatch, of every size, and a failed one leaves
// the next whole.
TEST(CpuComputeTest, DispatchAfterDispatchRunsEveryThreadOnceEvenAfterAFailure) {
    // A single thread of the dispatch throws, the one whose id is "failAt"; the others do nothing.
    const platform::KernelDefinition failing{
        "Fail", {512, 1, 1}, [](const platform::KernelArguments& arguments) {
            const std::int32_t at = arguments.Int("failAt");
            return platform::EachThread([at](platform::ThreadId id) {
                if (static_cast<std::int32_t>(id.x) == at) {
                    throw platform::InvalidOperationError("thread " + std::to_string(at));
                }
            });
        }};
    // Both kernels belong to one program, so a failed dispatch of one and a good dispatch of the
    // other share the same workers.
    const auto program = platform::CreateCpuComputeProgram({AppendIds({512, 1, 1}), failing});
    const std::int32_t append = program->FindKernel("AppendIds");
    const std::int32_t fail = program->FindKernel("Fail");
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Goes from 512 threads to 49664, then 4096, none and 16896, so a small or empty dispatch
        // follows a large one and the other way round.
        const std::int32_t groups = std::array{1, 97, 8, 0, 33}[round % 5];
        const auto out =
            program->CreateBuffer(groups * 512, sizeof(Cell), platform::ComputeBufferType::Append);
        program->SetBuffer(append, "out", out);
        program->Dispatch(append, groups, 1, 1);
        // Stops the test at the first bad round, since the loop over the cells would otherwise
        // repeat the failure thousands of times.
        ASSERT_EQ(out->AppendCount(), groups * 512);
        std::vector<Cell> cells = ReadCells(*out);
        std::sort(cells.begin(), cells.end());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // The grid is a single row, so sorting orders the cells by x. Element i must then hold
            // i + 1; a thread that was skipped or run twice shifts the ones after it.
            ASSERT_EQ(cells[i][0], i + 1) << "each thread once";
        }
        if (round % 3 == 0) {
            // The id lies below 97 * 512 = 49664, so some thread reaches it. It differs from round
            // to round, so an error left over from an earlier failure would be noticed by its
            // message.
            program->SetInt("failAt", 40000 + round);
            try {
                // The error is thrown inside a kernel thread and must come out of Dispatch in the
                // calling thread, with its type and message intact.
                program->Dispatch(fail, 97, 1, 1);
                ADD_FAILURE() << "the thread's error was lost";
            } catch (const platform::InvalidOperationError& error) {
                EXPECT_EQ(std::string(error.what()), "thread " + std::to_string(40000 + round));
            }
        }
    }
}

TEST(CpuComputeTest, KernelsReadStructuredBuffersAndParametersByName) {
    const platform::KernelDefinition scale{
        "Scale", {4, 1, 1}, [](const platform::KernelArguments& arguments) {
            const platform::KernelBuffer in = arguments.Buffer("in");
            const platform::KernelBuffer out = arguments.Buffer("out");
            const float factor = arguments.Float("factor");
            const std::int32_t count = arguments.Int("count");
            return platform::EachThread([=](platform::ThreadId id) {
                // A group has four threads but the buffer three elements. Without this check the
                // fourth thread would load past the end, which is an error.
                if (static_cast<std::int32_t>(id.x) < count) {
                    out.Append(in.Load<float>(static_cast<std::int32_t>(id.x)) * factor);
                }
            });
        }};
    const auto program = platform::CreateCpuComputeProgram({scale});
    const std::int32_t kernel = program->FindKernel("Scale");
    const auto in =
        program->CreateBuffer(3, sizeof(float), platform::ComputeBufferType::Structured);
    const auto out = program->CreateBuffer(3, sizeof(float), platform::ComputeBufferType::Append);
    // Doubled they are 3, -4 and 8. These floats are exact, so the results can be compared without
    // a tolerance.
    const float values[] = {1.5f, -2, 4};
    in->SetData(std::span<const float>(values));
    program->SetFloat("factor", 2);
    program->SetInt("count", 3);
    program->SetBuffer(kernel, "in", in);
    program->SetBuffer(kernel, "out", out);
    program->Dispatch(kernel, 1, 1, 1);

    std::vector<float> result(3);
    out->GetData(std::span<float>(result));
    std::sort(result.begin(), result.end());
    EXPECT_EQ(result, (std::vector<float>{-4, 3, 8}));
}

TEST(CpuComputeTest, RefusesMisuseWithErrorsNamingIt) {
    // Loads the element at "index" and drops it. A case can go wrong through the index, the buffer
    // bound as "in" or the call itself.
    const platform::KernelDefinition loader{
        "Load", {8, 1, 1}, [](const platform::KernelArguments& arguments) {
            const platform::KernelBuffer in = arguments.Buffer("in");
            const std::int32_t index = arguments.Int("index");
            return platform::EachThread(
                [=](platform::ThreadId) { static_cast<void>(in.Load<float>(index)); });
        }};
    struct Case {
        const char* name;
        // Receives a program whose "in" is a buffer of four floats and whose "index" is not set
        // yet. It has to throw.
        std::function<void(platform::ComputeProgram&, std::int32_t kernel,
                           std::shared_ptr<platform::ComputeBuffer> in)>
            misuse;
        const char* message;
    };
    const Case cases[] = {
        {"unknown kernel", [](auto& p, auto, auto) { p.FindKernel("CSMain"); }, "no kernel"},
        {"unset parameter", [](auto& p, auto k, auto) { p.Dispatch(k, 1, 1, 1); },
         "\"index\" is not set"},
        {"load past the end",
         [](auto& p, auto k, auto) {
             // One past the last element, as a buffer of 4 has the elements 0 to 3.
             p.SetInt("index", 4);
             p.Dispatch(k, 1, 1, 1);
         },
         "element 4 of a buffer of 4"},
        {"released buffer",
         [](auto& p, auto k, auto in) {
             // A valid index, so that the released buffer is what fails and not the unset
             // parameter. The release comes after the binding, so the error has to be found at the
             // dispatch.
             p.SetInt("index", 0);
             in->Release();
             p.Dispatch(k, 1, 1, 1);
         },
         "released"},
        {"oversized upload",
         [](auto&, auto, auto in) {
             const std::vector<float> data(5);
             in->SetData(std::span<const float>(data));
         },
         "does not fit"},
        {"negative count",
         [](auto& p, auto, auto) {
             p.CreateBuffer(-1, 4, platform::ComputeBufferType::Structured);
         },
         "-1 elements"},
        {"element of the wrong size",
         [](auto& p, auto k, auto in) {
             p.SetInt("index", 0);
             const auto doubles =
                 p.CreateBuffer(4, sizeof(double), platform::ComputeBufferType::Structured);
             // Binding a buffer of doubles is accepted. The mismatch appears when the kernel loads
             // a 4-byte float from elements of 8 bytes.
             p.SetBuffer(k, "in", doubles);
             p.Dispatch(k, 1, 1, 1);
             static_cast<void>(in);
         },
         "stride 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case, so that a parameter set or a buffer released by one does
        // not reach the next.
        const auto program = platform::CreateCpuComputeProgram({loader});
        const std::int32_t kernel = program->FindKernel("Load");
        const auto in =
            program->CreateBuffer(4, sizeof(float), platform::ComputeBufferType::Structured);
        program->SetBuffer(kernel, "in", in);
        try {
            c.misuse(*program, kernel, in);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            // The cases differ in the type of their error, so what is compared is a part of the
            // message that names the misuse.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// What the threads of one dispatch stored, the next dispatch reads, whichever worker ran them.
TEST(CpuComputeTest, StoresOfOneDispatchReachTheNext) {
    constexpr std::int32_t kBlocks = 40;
    constexpr std::int32_t kBlock = 512;
    const platform::KernelDefinition store{
        "Store", {kBlock, 1, 1}, [](const platform::KernelArguments& arguments) {
            const platform::KernelBuffer values = arguments.Buffer("values");
            return platform::EachThread([=](platform::ThreadId id) {
                // The added one makes element 0 nonzero too, so a store lost anywhere in a block
                // changes its sum. The id is widened first, to match the buffer's 8-byte elements.
                values.Store(static_cast<std::int32_t>(id.x), std::uint64_t{id.x} * 7 + 1);
            });
        }};
    const platform::KernelDefinition sum{
        "Sum", {8, 1, 1}, [](const platform::KernelArguments& arguments) {
            const platform::KernelBuffer values = arguments.Buffer("values");
            const platform::KernelBuffer sums = arguments.Buffer("sums");
            return platform::EachThread([=](platform::ThreadId id) {
                const auto block = static_cast<std::int32_t>(id.x);
                // Threads come in groups of 8, so the grid can be larger than the number of
                // blocks. Threads past the last block must not touch either buffer.
                if (block < kBlocks) {
                    std::uint64_t total = 0;
                    for (std::int32_t i = 0; i < kBlock; ++i) {
                        total += values.Load<std::uint64_t>(block * kBlock + i);
                    }
                    sums.Store(block, total);
                }
            });
        }};
    const auto program = platform::CreateCpuComputeProgram({store, sum});
    const auto values = program->CreateBuffer(kBlocks * kBlock, sizeof(std::uint64_t),
                                              platform::ComputeBufferType::Structured);
    const auto sums = program->CreateBuffer(kBlocks, sizeof(std::uint64_t),
                                            platform::ComputeBufferType::Structured);
    const std::int32_t storeKernel = program->FindKernel("Store");
    const std::int32_t sumKernel = program->FindKernel("Sum");
    program->SetBuffer(storeKernel, "values", values);
    program->SetBuffer(sumKernel, "values", values);
    program->SetBuffer(sumKernel, "sums", sums);
    // One group stores one block. The sums are dispatched right afterwards with nothing in
    // between, so the stores have to be complete and visible when this call returns.
    program->Dispatch(storeKernel, kBlocks, 1, 1);
    // Rounds up to whole groups: (40 + 7) / 8 = 5, which is 40 threads, one per block.
    program->Dispatch(sumKernel, (kBlocks + 7) / 8, 1, 1);

    std::array<std::uint64_t, kBlocks> summed{};
    sums->GetData(std::span<std::uint64_t>(summed));
    // Worked out from the formula and not read from the first buffer. Block 0 is 7 * (0 + 1 + ...
    // + 511) + 512 = 7 * 130816 + 512 = 916224.
    for (std::uint64_t b = 0; b < kBlocks; ++b) {
        std::uint64_t expected = 0;
        for (std::uint64_t i = b * kBlock; i < (b + 1) * kBlock; ++i) {
            expected += i * 7 + 1;
        }
        EXPECT_EQ(summed[b], expected) << "block " << b;
    }
}

// The host reads a buffer's elements where they are, what the last dispatch stored, with no copy.
TEST(CpuComputeTest, ElementsAreReadInPlaceUntilTheBufferIsReleased) {
    const platform::KernelDefinition squares{
        "Squares", {64, 1, 1}, [](const platform::KernelArguments& arguments) {
            const platform::KernelBuffer out = arguments.Buffer("out");
            const std::int32_t add = arguments.Int("add");
            return platform::EachThread([=](platform::ThreadId id) {
                const auto i = static_cast<std::int32_t>(id.x);
                // The first factor is widened before the multiplication, so the product is 64 bits
                // wide like the buffer's elements.
                out.Store(i, static_cast<std::uint64_t>(i) * i + add);
            });
        }};
    const auto program = platform::CreateCpuComputeProgram({squares});
    const std::int32_t kernel = program->FindKernel("Squares");
    const auto out = program->CreateBuffer(3 * 64, sizeof(std::uint64_t),
                                           platform::ComputeBufferType::Structured);
    program->SetBuffer(kernel, "out", out);
    // Taken once, before anything is dispatched. The loop below reads through this same span, so
    // it passes only if the span shows the buffer's own memory and that memory stays where it is.
    const std::span<const std::uint64_t> elements = out->Elements<std::uint64_t>();
    ASSERT_EQ(elements.size(), 3u * 64);
    // The second round stores different values, 5 more in each element, so a span that still
    // showed the first round would fail.
    for (const std::int32_t add : {0, 5}) {
        program->SetInt("add", add);
        program->Dispatch(kernel, 3, 1, 1);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            ASSERT_EQ(elements[i], i * i + static_cast<std::size_t>(add)) << i;
        }
    }
    // The elements are 8 bytes wide. Asking for them as 4-byte ones is refused, not read as twice
    // as many.
    EXPECT_THROW(out->Elements<std::uint32_t>(), platform::ArgumentError);
    // Ends the life of the span above as well: its elements must not be read from here on.
    out->Release();
    EXPECT_THROW(out->Elements<std::uint64_t>(), platform::InvalidOperationError);
}

TEST(CpuComputeTest, RefusesStoresOutsideTheBufferOrOfTheWrongSize) {
    struct Case {
        const char* name;
        // Runs inside the kernel, on whichever thread the dispatch uses, so an error it throws
        // reaches the test through Dispatch.
        std::function<void(const platform::KernelBuffer&)> write;
        const char* message;
    };
    // The indexes lie one past either end of a buffer of 4. The last case uses a valid index with
    // a value of 8 bytes for elements of 4.
    const Case cases[] = {
        {"store past the end", [](const auto& b) { b.Store(4, std::uint32_t{1}); },
         "store of element 4 of a buffer of 4"},
        {"store before the start", [](const auto& b) { b.Store(-1, std::uint32_t{1}); },
         "store of element -1"},
        {"store of the wrong size", [](const auto& b) { b.Store(0, std::uint64_t{1}); },
         "stride 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The kernel refers to the case and does not copy it. That works because the program is
        // created, dispatched and destroyed within one pass of the loop.
        const platform::KernelDefinition writer{
            "Write", {1, 1, 1}, [&c](const platform::KernelArguments& arguments) {
                const platform::KernelBuffer out = arguments.Buffer("out");
                return platform::EachThread([&c, out](platform::ThreadId) { c.write(out); });
            }};
        const auto program = platform::CreateCpuComputeProgram({writer});
        const std::int32_t kernel = program->FindKernel("Write");
        const auto out = program->CreateBuffer(4, sizeof(std::uint32_t),
                                               platform::ComputeBufferType::Structured);
        program->SetBuffer(kernel, "out", out);
        try {
            program->Dispatch(kernel, 1, 1, 1);
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        std::array<std::uint32_t, 4> left{};
        // The cases try to store a 1, so a value written before the refusal, or beside its
        // element, would show among the zeros.
        out->GetData(std::span<std::uint32_t>(left));
        EXPECT_EQ(left, (std::array<std::uint32_t, 4>{})) << "nothing written";
    }
}

}  // namespace
