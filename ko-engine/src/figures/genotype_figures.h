// Figures for genotypes typed letter by letter, two letters a gene ("AaBb"),
// when at least two text inputs carry the same genes: the output for every
// genotype of every gene of the last of them, and a grid over the first gene
// of the first two.
#pragma once

#include <string_view>
#include <vector>

#include "figures/figure_context.h"
#include "figures/figure_document.h"
#include "figures/figure_runner.h"
#include "pack/engine_pack.h"

namespace ko::figures {

// The gene bars then the two-gene grid, each when its runs fit and enough of
// its values came back; empty when nothing is plotted or the genotypes do not
// match.
[[nodiscard]] std::vector<FigureDraft> genotype_figures(FigureRunner& runner,
                                                        const pack::EnginePack& model,
                                                        std::string_view key,
                                                        const FigureContext& context);

}  // namespace ko::figures
