# Curve generator figures. bench_curves_model: the memory-cost walk of a
# full-size curve set; the memory image build/decode benchmark follows below.
if(TARGET benchmark::benchmark)
  add_executable(bench_curves_model bench_curves_model.cpp)
  target_link_libraries(bench_curves_model PRIVATE vrx2curves benchmark::benchmark_main)
  add_executable(bench_curves_image bench_curves_image.cpp)
  target_link_libraries(bench_curves_image PRIVATE vrx2curves_io benchmark::benchmark_main)
endif()
