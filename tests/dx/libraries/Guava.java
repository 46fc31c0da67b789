// dx-releases: 8 17
// dx-classpath: /usr/share/java/guava.jar
import com.google.common.base.Joiner;
import com.google.common.base.Optional;
import com.google.common.base.Splitter;
import com.google.common.base.Strings;
import com.google.common.cache.CacheBuilder;
import com.google.common.cache.CacheLoader;
import com.google.common.cache.LoadingCache;
import com.google.common.collect.ArrayListMultimap;
import com.google.common.collect.FluentIterable;
import com.google.common.collect.ImmutableList;
import com.google.common.collect.ImmutableMap;
import com.google.common.collect.ImmutableSortedSet;
import com.google.common.collect.Lists;
import com.google.common.collect.Maps;
import com.google.common.collect.Multimap;
import com.google.common.collect.Ordering;
import com.google.common.eventbus.EventBus;
import com.google.common.eventbus.Subscribe;
import com.google.common.primitives.Ints;
import com.google.common.reflect.TypeToken;
import java.util.List;
import java.util.Map;

/**
 * Debian's Guava converted with the program: lambda-using paths (FluentIterable, Maps, the cache),
 * annotations read at run time (EventBus finds @Subscribe methods) and generic signatures
 * (TypeToken reads the type argument of an anonymous subclass).
 */
public class Guava {
    static class Listener {
        final StringBuilder seen = new StringBuilder();

        @Subscribe
        public void onText(String text) {
            seen.append("text:").append(text).append(' ');
        }

        @Subscribe
        public void onNumber(Integer number) {
            seen.append("number:").append(number).append(' ');
        }

        public void notSubscribed(String text) {
            seen.append("wrong ");
        }
    }

    public static void main(String[] args) throws Exception {
        List<String> words = Splitter.on(',').trimResults().omitEmptyStrings().splitToList("pear, fig,, banana ,kiwi");
        System.out.println(words + " " + Joiner.on('|').join(words));
        System.out.println(FluentIterable.from(words).filter(w -> w.length() > 3).transform(String::length).toList());
        System.out.println(Lists.transform(words, w -> w.charAt(0)) + " " + Ordering.natural().sortedCopy(words)
                + " " + Ordering.natural().onResultOf((String w) -> w.length()).max(words));
        ImmutableMap<String, Integer> lengths = Maps.toMap(words, String::length);
        System.out.println(lengths + " " + Maps.filterValues(lengths, v -> v > 3) + " "
                + Maps.transformValues(lengths, v -> v * 10));
        Multimap<Integer, String> byLength = ArrayListMultimap.create();
        words.forEach(w -> byLength.put(w.length(), w));
        System.out.println(byLength.get(4) + " " + ImmutableSortedSet.copyOf(byLength.keySet()));
        LoadingCache<String, String> cache = CacheBuilder.newBuilder().maximumSize(10)
                .build(CacheLoader.from(key -> key.toUpperCase() + "!"));
        System.out.println(cache.get("loaded") + " " + cache.getUnchecked("again") + " " + cache.size());
        System.out.println(Optional.fromNullable(null).or("absent") + " " + Strings.padStart("5", 3, '0') + " "
                + Ints.join("+", 1, 2, 3) + " " + Ints.tryParse("x12"));
        EventBus bus = new EventBus("test");
        Listener listener = new Listener();
        bus.register(listener);
        bus.post("hello");
        bus.post(7);
        System.out.println("event bus delivered " + listener.seen.toString().trim());
        TypeToken<Map<String, List<Integer>>> token = new TypeToken<Map<String, List<Integer>>>() { };
        System.out.println("type token " + token + " raw " + token.getRawType().getSimpleName());
        TypeToken<?> listOf = token.resolveType(Map.class.getMethod("get", Object.class).getGenericReturnType());
        System.out.println("resolved " + listOf);
        System.out.println(ImmutableList.of(3, 1, 2).reverse());
    }
}
