// dx-releases: 8 17
// dx-classpath: /usr/share/java/jcommander.jar
import com.beust.jcommander.Parameter;
import com.beust.jcommander.ParameterException;
import com.beust.jcommander.Parameters;
import java.util.ArrayList;
import java.util.List;

/**
 * Debian's JCommander converted with the program: it finds options through the runtime-visible
 * @Parameter annotations on fields, the case that failed when annotations were dropped.
 */
public class JCommanderOptions {
    @Parameters(commandDescription = "Build a book")
    static class Options {
        @Parameter(names = {"--title", "-t"}, description = "Book title", required = true)
        String title;

        @Parameter(names = "--pages", description = "Page count")
        int pages = 10;

        @Parameter(names = "--verbose", description = "Talk more")
        boolean verbose;

        @Parameter(names = "--tag", description = "Tags")
        List<String> tags = new ArrayList<>();

        @Parameter(description = "Files")
        List<String> files = new ArrayList<>();
    }

    public static void main(String[] args) {
        Options options = new Options();
        com.beust.jcommander.JCommander.newBuilder().addObject(options).build()
                .parse("--title", "Folvane", "--pages", "42", "--verbose", "--tag", "a", "--tag", "b", "one.epub");
        System.out.println(options.title + " " + options.pages + " " + options.verbose + " " + options.tags + " "
                + options.files);
        try {
            com.beust.jcommander.JCommander.newBuilder().addObject(new Options()).build().parse("--pages", "3");
        } catch (ParameterException e) {
            System.out.println("refused: " + e.getMessage());
        }
        StringBuilder usage = new StringBuilder();
        com.beust.jcommander.JCommander commander = com.beust.jcommander.JCommander.newBuilder()
                .addObject(new Options()).programName("book").build();
        commander.usage(usage);
        System.out.print(usage);
    }
}
