/*
 * Solves one relation for one symbol. A Solver first checks the given values against their sign
 * rules, then tries to turn each stored form of the target into a candidate: it picks an
 * expression with a finite value, swaps in a variant with less rounding error, refines the number
 * on the residual terms and passes it to accept. A form that gives no candidate may leave a flag
 * in the shared SolveState instead. decide must run last, since it weighs what all the forms left
 * there: roots come first, and the flags count only when there are none.
 */
#include "engine/relation_solve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "expr/eval_complex.h"
#include "expr/eval_with_bound.h"
#include "expr/expr_sign.h"
#include "expr/expr_structure.h"
#include "expr/hypot_f64.h"
#include "expr/magnitude.h"
#include "num/log_f64.h"

namespace ko::engine {

namespace {

using expr::ComplexValue;
using expr::PackExpr;
using expr::SymbolValues;

constexpr double INF = std::numeric_limits<double>::infinity();

// Beyond these decimal exponents a value leaves the double range.
constexpr double LARGEST_EXPONENT = 307.0;
constexpr double SMALLEST_EXPONENT = -307.0;

// An upper limit: refine leaves its loop earlier once the residual is down to rounding noise or a
// step brings no gain.
constexpr int NEWTON_STEPS = 6;

double modulus(ComplexValue z) {
    return expr::hypot_f64(z.re, z.im);
}

bool finite(ComplexValue z) {
    return std::isfinite(z.re) && std::isfinite(z.im);
}

// The value of an expression when it evaluates to a finite number.
std::optional<ComplexValue> finite_value(const PackExpr& e, const SymbolValues& values) {
    auto z = expr::eval_complex(e, values);
    if (!z || !finite(*z)) return std::nullopt;
    return *z;
}

// Judges a bare sign, for values too large to exist as a double. Zero breaks no rule here, whereas
// sign_allows refuses 0 under "positive".
bool sign_breaks_rule(std::string_view rule, double sign) {
    return sign < 0 && (rule == "positive" || rule == "nonnegative");
}

// What the forms have found so far.
struct SolveState {
    struct Root {
        double value;
        double error;
    };
    std::vector<Root> roots;
    // Candidates refused by the sign rule. They are reported only when there is no root and no
    // flag is set.
    std::vector<double> rejected;
    bool out_of_range = false;
    // Meaningful only while out_of_range is set; a later form overwrites what an earlier one
    // recorded.
    double exponent = 0.0;
    bool impossible_sign = false;
    double impossible_sign_value = 1.0;
    double impossible_exponent = 0.0;
    bool unreliable = false;

    void set_out_of_range(double p) {
        out_of_range = true;
        exponent = p;
    }
};

// One solve of a relation for a target.
class Solver {
  public:
    Solver(const pack::Relation& relation, std::string_view target, const SymbolValues& values)
        : relation_(relation), target_(target), values_(values), trial_(values) {}

    std::variant<SolvedValue, SolveFailure> solve();

  private:
    void treat_form(const pack::RelationForm& form);
    void judge_beyond_range(const pack::RelationForm& form);
    const PackExpr* first_certain(const pack::RelationForm& form) const;
    void best_rewriting(const pack::RelationForm& form, const PackExpr*& chosen,
                        ComplexValue& z) const;
    bool reads_as_zero_out_of_range(const pack::RelationForm& form, const PackExpr& chosen);
    SolvedValue refine(double x0) const;
    std::optional<std::pair<double, double>> terms_at(double x) const {
        return expr::sum_terms_at(relation_.residual_terms, values_, target_, x);
    }
    void accept(double v, double e, double b);
    std::variant<SolvedValue, SolveFailure> decide() const;

    const pack::Relation& relation_;
    std::string target_;
    // Held by reference, like the relation, so both must outlive the Solver. solve_relation meets
    // this by using a temporary within a single call.
    const SymbolValues& values_;
    SymbolValues trial_;  // the values with the target set to a candidate
    // Stays "any" when the target is not among the relation's symbols; no candidate is then
    // refused for its sign.
    std::string rule_ = "any";
    SolveState state_;
};

std::variant<SolvedValue, SolveFailure> Solver::solve() {
    // The target is checked as well when the caller's values already hold one for it.
    for (const pack::RelationSymbol& symbol : relation_.symbols) {
        auto given = values_.find(symbol.name);
        if (given != values_.end() && !sign_allows(symbol.sign, given->second))
            return SignViolation{symbol.name, given->second};
    }
    for (const pack::RelationSymbol& symbol : relation_.symbols) {
        if (symbol.name == target_) {
            rule_ = symbol.sign;
            break;
        }
    }
    auto forms = relation_.forms.find(target_);
    if (forms == relation_.forms.end() || forms->second.empty()) return NoValue{target_};
    for (const pack::RelationForm& form : forms->second)
        treat_form(form);
    return decide();
}

// The first of the form's main expression and its variants whose magnitude is
// certain.
const PackExpr* Solver::first_certain(const pack::RelationForm& form) const {
    if (expr::expr_magnitude_certain(*form.form, values_)) return form.form.get();
    for (const pack::PackExprRef& variant : form.variants)
        if (expr::expr_magnitude_certain(*variant, values_)) return variant.get();
    return nullptr;
}

// A form none of whose expressions has a finite value: it may still tell how
// large the value would be.
void Solver::judge_beyond_range(const pack::RelationForm& form) {
    const PackExpr* f = first_certain(form);
    if (!f) {
        // Without an expression of certain magnitude the size is unknown. Only a log1p in the main
        // expression is then recorded; any other form leaves no trace.
        if (expr::expr_has_log1p(*form.form)) state_.unreliable = true;
        return;
    }
    std::optional<double> magnitude = expr::expr_log10_magnitude(*f, values_);
    // Only the large end is recorded here; values that are too small are caught in treat_form and
    // reads_as_zero_out_of_range. The negated comparison also leaves on a NaN magnitude.
    if (!magnitude || !(*magnitude > LARGEST_EXPONENT)) return;
    std::optional<double> sign = expr::expr_sign(*f, values_);
    if (!sign) {
        state_.unreliable = true;
    } else if (sign_breaks_rule(rule_, *sign)) {
        state_.impossible_sign = true;
        state_.impossible_sign_value = *sign;
        state_.impossible_exponent = *magnitude;
    } else {
        state_.set_out_of_range(*magnitude);
    }
}

// Among the variants, the rewriting with the smallest relative rounding error;
// then, when its magnitude is uncertain, the first certain finite variant.
void Solver::best_rewriting(const pack::RelationForm& form, const PackExpr*& chosen,
                            ComplexValue& z) const {
    for (const pack::PackExprRef& variant : form.variants) {
        auto v = expr::eval_with_bound(*variant, values_);
        // Evaluated anew on each pass, because an earlier pass may have replaced the chosen
        // expression.
        auto current = expr::eval_with_bound(*chosen, values_);
        if (!v || !current || !finite(v->value) || modulus(v->value) == 0.0) continue;
        const double z_modulus = modulus(z);
        // A value of exactly 0 counts as infinitely inaccurate, so a nonzero variant with a finite
        // relative error replaces it. Otherwise the ratios decide: 2 with bound 1e-10 has 5e-11
        // and loses to a variant worth 2 with bound 1e-15, which has 5e-16.
        const double chosen_error = z_modulus == 0.0 ? INF : current->bound / z_modulus;
        const double variant_error = v->bound / modulus(v->value);
        if (chosen_error > variant_error) {
            auto value = finite_value(*variant, values_);
            if (!value) continue;
            chosen = variant.get();
            z = *value;
        }
    }
    // Certainty of magnitude outranks a small bound: an uncertain choice gives way to the first
    // certain variant with a finite value, even one with a larger relative error. If there is
    // none, the choice stands.
    if (expr::expr_magnitude_certain(*chosen, values_)) return;
    for (const pack::PackExprRef& variant : form.variants) {
        if (!expr::expr_magnitude_certain(*variant, values_)) continue;
        if (auto value = finite_value(*variant, values_)) {
            chosen = variant.get();
            z = *value;
            return;
        }
    }
}

// A value that came out exactly 0: true when it is an underflow (or not to be
// trusted), recorded in the flags, so that the form is dropped.
bool Solver::reads_as_zero_out_of_range(const pack::RelationForm& form, const PackExpr& chosen) {
    // A zero from log1p with uncertain magnitude needs a second opinion from an expression whose
    // magnitude is certain. Without one the form is dropped whatever the rule; with one it is
    // dropped only under "positive", since other rules admit 0.
    if (!expr::expr_magnitude_certain(chosen, values_) && expr::expr_has_log1p(chosen)) {
        const PackExpr* f = first_certain(form);
        if (!f) {
            state_.unreliable = true;
            return true;
        }
        if (rule_ == "positive") {
            std::optional<double> magnitude = expr::expr_log10_magnitude(*f, values_);
            if (magnitude && *magnitude < SMALLEST_EXPONENT)
                state_.set_out_of_range(*magnitude);
            else
                state_.unreliable = true;
            return true;
        }
    }
    // Under "positive" a magnitude of, say, -400 shows that the 0 is an underflow. When the
    // magnitude does not show this, the 0 goes on to accept, which files it as rejected.
    if (rule_ == "positive") {
        std::optional<double> magnitude = expr::expr_log10_magnitude(chosen, values_);
        if (magnitude && *magnitude < SMALLEST_EXPONENT) {
            state_.set_out_of_range(*magnitude);
            return true;
        }
    }
    return false;
}

// Newton steps on the residual terms from x0; the value and its error estimate.
SolvedValue Solver::refine(double x0) const {
    auto start = terms_at(x0);
    // An infinite error is not a failure: accept takes the smaller of this error and the form's
    // own rounding bound, so the bound takes over. Zero is returned unrefined.
    if (x0 == 0.0 || !start) return {x0, INF};
    double x = x0;
    auto [F, B] = *start;
    double d = INF;
    for (int step = 0; step < NEWTON_STEPS; ++step) {
        // The step of the central difference scales with x: 250 gives 2.5e-5. The floor keeps it
        // above zero for extremely small x.
        const double h = std::max(std::fabs(x), 1e-300) * 1e-7;
        auto above = terms_at(x + h);
        auto below = terms_at(x - h);
        if (!above || !below) return {x0, INF};
        d = (above->first - below->first) / (2 * h);
        // Tested only after the slope is known, because the final error estimate divides by d even
        // when no step is taken. A residual within twice its rounding bound is noise, and stepping
        // on it would gain nothing.
        if (F == 0.0 || std::fabs(F) <= 2 * B || d == 0.0 || !std::isfinite(d)) break;
        const double x1 = x - F / d;
        // A correction may move x by at most a thousandth of itself, 0.25 at 250. A larger one is
        // not taken, so refinement cannot wander off to a different root.
        if (!std::isfinite(x1) || std::fabs(x1 - x) > std::max(std::fabs(x), 1e-300) * 1e-3) break;
        auto next = terms_at(x1);
        if (!next) return {x0, INF};
        // A step whose residual is as large as before, or larger, is discarded and the previous x
        // is kept.
        if (std::fabs(next->first) >= std::fabs(F)) break;
        x = x1;
        F = next->first;
        B = next->second;
    }
    const bool usable = std::isfinite(d) && d != 0.0;
    // Dividing the uncertainty of the residual by the slope turns it into an uncertainty of x: B =
    // 1e-12, F = 0 and d = 4 give 2.5e-13.
    return {x, usable ? (B + std::fabs(F)) / std::fabs(d) : INF};
}

// Takes candidate v with the error e from refine and the rounding bound b of its form. The sign is
// judged first, so a value refused for it is recorded without being tested against the relation.
void Solver::accept(double v, double e, double b) {
    if (!sign_allows(rule_, v)) {
        state_.rejected.push_back(v);
        return;
    }
    trial_[target_] = v;
    std::optional<Residual> residual = relation_residual(relation_, trial_);
    // The second test widens the limit when the terms themselves are uncertain: with s = 1e-8, r
    // may reach 4e-8. A candidate that fails both is dropped without a record.
    if (!residual || !(residual->r <= 1e-9 || residual->r <= 4 * residual->s)) return;
    // Several forms can lead to the same root, which must not count as Several. Near 250 values
    // within 2.5e-4 are merged, and the first one found stays with its own error.
    for (const SolveState::Root& root : state_.roots)
        if (std::fabs(v - root.value) <= std::max(std::fabs(root.value), 1.0) * 1e-6) return;
    state_.roots.push_back({v, std::min(e, b)});
}

void Solver::treat_form(const pack::RelationForm& form) {
    auto main = expr::eval_complex(*form.form, values_);
    // A main expression that is refused outright ends the form; alt and the variants are tried
    // only when it evaluates but is not finite.
    if (!main) return;
    const PackExpr* chosen = nullptr;
    ComplexValue z;
    if (finite(*main)) {
        chosen = form.form.get();
        z = *main;
    } else if (auto alt =
                   form.alt ? finite_value(**form.alt, values_) : std::optional<ComplexValue>()) {
        chosen = form.alt->get();
        z = *alt;
    } else {
        for (const pack::PackExprRef& variant : form.variants) {
            if (auto value = finite_value(*variant, values_)) {
                chosen = variant.get();
                z = *value;
                break;
            }
        }
    }
    if (!chosen) return judge_beyond_range(form);
    best_rewriting(form, chosen, z);

    // A subnormal number has already lost digits, so it is reported by its size instead of being
    // used, whatever its sign: 5e-320 records an exponent of about -319.3.
    if (z.im == 0.0 && z.re != 0.0 && std::fpclassify(z.re) == FP_SUBNORMAL)
        return state_.set_out_of_range(num::log10_f64(std::fabs(z.re)));
    if (z.re == 0.0 && z.im == 0.0 && reads_as_zero_out_of_range(form, *chosen)) return;
    // A tiny imaginary part is taken as rounding: 3 + 2e-9i passes because 2e-9 is below 3e-9.
    // With a larger one the form has no real value and leaves no trace.
    if (std::fabs(z.im) > std::max(std::fabs(z.re), 1.0) * 1e-9) return;

    const double x0 = z.re + 0.0;  // -0 is 0
    auto bounded = expr::eval_with_bound(*chosen, values_);
    const double b = bounded ? bounded->bound : INF;
    // A value no larger than its own rounding error: nothing of it is certain.
    if (bounded && x0 != 0.0 && bounded->bound >= std::fabs(x0)) return accept(0.0, INF, b);
    SolvedValue refined = refine(x0);
    accept(refined.value, refined.error, b);
}

// Order matters: a root hides all flags, a value out of range outranks an impossible sign, and
// rejected candidates are mentioned only when nothing else was recorded.
std::variant<SolvedValue, SolveFailure> Solver::decide() const {
    if (state_.roots.size() == 1) {
        const auto [v, e] = state_.roots.front();
        // An infinite error means the accuracy is unknown and does not discard the value. A finite
        // one does once it reaches the value's size: 1e-20 with error 1e-18 reads as 0.
        if (!std::isfinite(e) || e < std::fabs(v)) return SolvedValue{v, e};
        // The root is lost in its own error.
        if (rule_ == "positive") return RejectedBySign{target_, {0.0}};
        return SolvedValue{0.0, e};
    }
    if (state_.roots.size() > 1) {
        Several several{target_, {}};
        for (const SolveState::Root& root : state_.roots)
            several.values.push_back(root.value);
        return several;
    }
    if (state_.out_of_range) return OutOfRange{target_, state_.exponent};
    if (state_.impossible_sign)
        return ImpossibleSign{target_, state_.impossible_sign_value, state_.impossible_exponent};
    if (state_.unreliable) return Unreliable{target_};
    if (!state_.rejected.empty()) return RejectedBySign{target_, state_.rejected};
    return NoValue{target_};
}

}  // namespace

// Relies on each alternative of SolveFailure having a member called name; a new one without it
// does not compile. The reference points into the failure and is valid only as long as that lives.
const std::string& failure_name(const SolveFailure& failure) {
    return std::visit([](const auto& f) -> const std::string& { return f.name; }, failure);
}

bool sign_allows(std::string_view sign, double value) {
    // Tested first because NaN would fail both comparisons below.
    if (std::isnan(value)) return true;
    if (sign == "positive") return value > 0.0;
    if (sign == "nonnegative") return value >= 0.0;
    return true;
}

std::variant<SolvedValue, SolveFailure> solve_relation(const pack::Relation& relation,
                                                       std::string_view target,
                                                       const SymbolValues& values) {
    return Solver(relation, target, values).solve();
}

std::optional<Residual> relation_residual(const pack::Relation& relation,
                                          const SymbolValues& values) {
    ComplexValue Z;
    double S = 0.0;
    double Eb = 0.0;
    for (const pack::PackExprRef& term : relation.residual_terms) {
        auto t = expr::eval_with_bound(*term, values);
        if (!t || !finite(t->value)) return std::nullopt;
        // Signed terms cancel in Z while their moduli add up in S, so the quotient tells how well
        // they cancel: 5, -3 and -2.0001 give 0.0001 / 10.0001, about 1e-5.
        Z.re += t->value.re;
        Z.im += t->value.im;
        S += modulus(t->value);
        Eb += t->bound;
    }
    double B = 0.0;
    for (const pack::PackExprRef& term : relation.residual_bounded) {
        auto t = finite_value(*term, values);
        if (!t) return std::nullopt;
        B += modulus(*t);
    }
    const double scale = std::isnan(B) ? S : std::max(S, B);
    // With scale 0 each residual term is 0, so a perfect fit is returned instead of dividing 0 by
    // 0.
    if (!(scale > 0.0)) return Residual{0.0, 0.0};
    return Residual{modulus(Z) / scale, Eb / scale};
}

}  // namespace ko::engine
